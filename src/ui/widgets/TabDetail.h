#pragma once
#include "engine/RefCounted.h"

class BoxedString;

// One tab of a TabbedPanel: its image, its title (also the name of its
// button), the space before it, and the selector called on the target, with
// the tab's button, when the tab is chosen.
class TabDetail : public RefCounted {
public:
    static TabDetail* create();
    ~TabDetail() override;

    virtual BoxedString* getNormalImage() const { return normalImage_; }
    virtual void setNormalImage(BoxedString* image);
    virtual BoxedString* getText() const { return text_; }
    virtual void setText(BoxedString* text);
    virtual RefCounted* getTarget() const { return target_; }
    virtual void setTarget(RefCounted* target);
    virtual SelectorObject getTouchSelector() const { return touchSelector_; }
    virtual void setTouchSelector(SelectorObject selector) { touchSelector_ = selector; }
    virtual float getMargin() const { return margin_; }
    virtual void setMargin(float margin) { margin_ = margin; }
    // Kept for callers; the panel does not use it.
    virtual float getSelectedTopMargin() const { return selectedTopMargin_; }
    virtual void setSelectedTopMargin(float margin) { selectedTopMargin_ = margin; }
    virtual TabDetail* initWithNormalImageWithTextWithMarginWithSelectedTopMarginWithTargetWithTouchSelector(
        BoxedString* normalImage, BoxedString* text, float margin, float selectedTopMargin, RefCounted* target,
        SelectorObject selector);
    // The normal image with every ".png" made "-selected.png".
    virtual BoxedString* getSelectedImage();
    virtual bool init() { return true; }

    TabDetail() = default;

private:
    BoxedString* normalImage_ = nullptr;  // retained
    BoxedString* text_ = nullptr;         // retained
    RefCounted* target_ = nullptr;        // retained
    SelectorObject touchSelector_ = nullptr;
    float margin_ = 0.0f;
    float selectedTopMargin_ = 0.0f;
};
