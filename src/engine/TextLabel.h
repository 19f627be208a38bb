#pragma once
#include <string>
#include <vector>

#include "engine/LabelMetrics.h"
#include "engine/SceneNode.h"

class Sprite;

// A TrueType text label. Its content size follows the text by the fixed
// metrics of LabelMetrics (also for labels never shown). The font file is
// only recorded: no glyphs are drawn. Anchor (0.5, 0.5); opacity and colour
// cascade to its letters.
class TextLabel : public SceneNode {
public:
    using HAlign = LabelMetrics::HAlign;
    using VAlign = LabelMetrics::VAlign;

    static TextLabel* create();
    // Dimensions (0, 0) follow the text; a width wraps the text at it.
    static TextLabel* create(const std::string& text, const std::string& fontFile, float fontSize,
                             const SizeF& dimensions = SizeF(), HAlign hAlign = HAlign::LEFT,
                             VAlign vAlign = VAlign::TOP);

    bool init() override;
    bool init(const std::string& text, const std::string& fontFile, float fontSize, const SizeF& dimensions,
              HAlign hAlign, VAlign vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    void setDimensions(float width, float height);
    const SizeF& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(HAlign align);
    void setVerticalAlignment(VAlign align);
    void setAlignment(HAlign h, VAlign v);
    HAlign getHorizontalAlignment() const { return hAlign_; }
    VAlign getVerticalAlignment() const { return vAlign_; }

    // The text's own colour (white by default), apart from the node colour.
    void setTextColor(const ColorRgba& color) { textColor_ = color; }
    const ColorRgba& getTextColor() const { return textColor_; }

    // Effects are recorded for inspection.
    void enableOutline(const ColorRgba& color, int width = 1);
    bool hasOutline() const { return outlineWidth_ > 0; }
    const ColorRgba& getOutlineColor() const { return outlineColor_; }
    int getOutlineWidth() const { return outlineWidth_; }
    void enableShadow(const ColorRgba& color = ColorRgba::BLACK, const SizeF& offset = SizeF(2.0f, -2.0f),
                      int blurRadius = 0);
    bool hasShadow() const { return shadow_; }
    const ColorRgba& getShadowColor() const { return shadowColor_; }
    const SizeF& getShadowOffset() const { return shadowOffset_; }
    int getShadowBlurRadius() const { return shadowBlur_; }
    void enableUnderline() { underline_ = true; }
    bool isUnderlined() const { return underline_; }
    void enableBold() { bold_ = true; }
    bool isBold() const { return bold_; }

    // Letters are the text's code points except line feeds. `getLetter` gives
    // a sprite child centred on the letter (made on first request, kept while
    // the text has that many letters); null out of range.
    int getLetterCount() const { return static_cast<int>(layout_.letterPositions.size()); }
    Sprite* getLetter(int index);
    std::size_t getLineCount() const { return layout_.lines.size(); }
    const std::vector<std::string>& getLines() const { return layout_.lines; }
    float getLineHeight() const { return layout_.lineHeight; }

    std::string describe() const override;

    TextLabel() = default;
    ~TextLabel() override;

private:
    void relayout();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12.0f;
    SizeF dimensions_;
    HAlign hAlign_ = HAlign::LEFT;
    VAlign vAlign_ = VAlign::TOP;
    ColorRgba textColor_ = ColorRgba::WHITE;
    ColorRgba outlineColor_;
    int outlineWidth_ = 0;
    bool shadow_ = false;
    ColorRgba shadowColor_;
    SizeF shadowOffset_;
    int shadowBlur_ = 0;
    bool underline_ = false;
    bool bold_ = false;
    LabelMetrics::Layout layout_;
    std::vector<Sprite*> letters_;  // retained, by letter index; null where not made
};
