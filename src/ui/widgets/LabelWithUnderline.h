#pragma once
#include <string>

#include "engine/SceneNode.h"

class BoxedString;
class TessavonColor;
class TextLabel;

// One underlined, localised text label (child 1000) whose left end at half
// its height is the node's position; text and underline share one colour.
class LabelWithUnderline : public SceneNode {
public:
    static constexpr int kLabelTag = 1000;

    // The header font at the small size, white.
    static LabelWithUnderline* buildLabelWithUnderline(BoxedString* text);
    static LabelWithUnderline* buildLabelWithUnderline(BoxedString* text, const std::string& fontFile, float size,
                                                       const ColorRgba& color);

    ~LabelWithUnderline() override;

    // Measured anew from the label, so a text changed after building counts.
    SizeF getContentSize();
    virtual TextLabel* getLabel() const;
    virtual void setTextAndUnderlineColor(TessavonColor* color);
    virtual std::string className() const { return "LabelWithUnderline"; }

    LabelWithUnderline() = default;
};
