/*
 * Turns text and its layout settings into a content size and letter positions, and keeps the
 * letter sprites in step with them. Setters that change the layout end in relayout(), which
 * refreshes layout_; getLetter() then reads it to build sprites on demand. A letter sits both in
 * the child list and in letters_, which holds a reference of its own.
 */
#include "engine/TextLabel.h"

#include "engine/Sprite.h"

TextLabel* TextLabel::create() { return makeAutoreleased<TextLabel>(); }

TextLabel* TextLabel::create(const std::string& text, const std::string& fontFile, float fontSize,
                             const SizeF& dimensions, HAlign hAlign, VAlign vAlign) {
    return makeAutoreleased<TextLabel>(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

TextLabel::~TextLabel() {
    for (Sprite* letter : letters_) {
        if (letter != nullptr) letter->release();
    }
}

bool TextLabel::init() {
    if (!SceneNode::init()) return false;
    setAnchorPoint(PointF(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    relayout();
    return true;
}

// The fields go in first because the init() without arguments lays the text out from them.
bool TextLabel::init(const std::string& text, const std::string& fontFile, float fontSize, const SizeF& dimensions,
                     HAlign hAlign, VAlign vAlign) {
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    return TextLabel::init();
}

void TextLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

// The layout takes no font file, so changing it leaves sizes and positions as they are.
void TextLabel::setFontFile(const std::string& fontFile) { fontFile_ = fontFile; }

void TextLabel::setFontSize(float size) {
    fontSize_ = size;
    relayout();
}

void TextLabel::setDimensions(float width, float height) {
    dimensions_ = SizeF(width, height);
    relayout();
}

void TextLabel::setHorizontalAlignment(HAlign align) {
    hAlign_ = align;
    relayout();
}

void TextLabel::setVerticalAlignment(VAlign align) {
    vAlign_ = align;
    relayout();
}

void TextLabel::setAlignment(HAlign h, VAlign v) {
    hAlign_ = h;
    vAlign_ = v;
    relayout();
}

// A width of 0 records the colour but leaves hasOutline() false.
void TextLabel::enableOutline(const ColorRgba& color, int width) {
    outlineColor_ = color;
    outlineWidth_ = width;
}

void TextLabel::enableShadow(const ColorRgba& color, const SizeF& offset, int blurRadius) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = blurRadius;
}

Sprite* TextLabel::getLetter(int index) {
    // The range check comes before letters_ grows, so the list never gets longer than the layout.
    if (index < 0 || index >= getLetterCount()) return nullptr;
    std::size_t i = static_cast<std::size_t>(index);
    if (letters_.size() <= i) letters_.resize(i + 1, nullptr);
    Sprite* letter = letters_[i];
    if (letter != nullptr && letter->getParent() != this) {
        // Taken away by the game: make a fresh one.
        letter->release();
        letter = letters_[i] = nullptr;
    }
    if (letter == nullptr) {
        letter = Sprite::create();
        // This reference belongs to letters_, so the sprite outlives its removal from the label
        // until getLetter(), relayout() or the destructor lets it go.
        letter->retain();
        letters_[i] = letter;
        letter->setContentSize(SizeF(layout_.letterWidth, layout_.lineHeight));
        letter->setPosition(layout_.letterPositions[i]);
        addChild(letter);
    }
    return letter;
}

// Recomputes the layout and moves the letters already made; slots not yet asked for stay null.
// Going from "hello" to "hi" keeps letters 0 and 1, removes those of 2 to 4 and shrinks the list
// to two.
void TextLabel::relayout() {
    layout_ = LabelMetrics::layout(text_, fontSize_, dimensions_, hAlign_, vAlign_);
    setContentSize(layout_.contentSize);
    std::size_t count = layout_.letterPositions.size();
    for (std::size_t i = 0; i < letters_.size(); ++i) {
        Sprite* letter = letters_[i];
        if (letter == nullptr) continue;
        if (i < count && letter->getParent() == this) {
            letter->setContentSize(SizeF(layout_.letterWidth, layout_.lineHeight));
            letter->setPosition(layout_.letterPositions[i]);
            continue;
        }
        letters_[i] = nullptr;
        // A letter the game moved elsewhere stays with its new parent; only the label's reference
        // goes.
        if (letter->getParent() == this) removeChild(letter);
        letter->release();
    }
    if (letters_.size() > count) letters_.resize(count);
}

std::string TextLabel::describe() const { return "text=\"" + text_ + "\""; }
