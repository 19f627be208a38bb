#pragma once
#include <string>

#include "engine/SceneNode.h"

class EditBox;
class NineSliceSprite;

// Told when the player finishes typing in a box (the keyboard's return key).
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxReturn(EditBox* box) = 0;
};

// A text-entry box drawn on a nine-slice background that takes the box's
// size. Headless: the on-screen keyboard is a flag, and text arrives through
// `setText` (the platform's text entry, or a test typing); `returnKey` stands
// for the keyboard's return key. The look (placeholder, sizes, colours) and
// the keyboard's kind are kept for the platform to show. The delegate is not
// retained. Anchor (0.5, 0.5).
class EditBox : public SceneNode {
public:
    // SENSITIVE: no suggestions or learning from what is typed.
    enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS };
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };

    // The background may be null (a box without a picture).
    static EditBox* create(const SizeF& size, NineSliceSprite* background);

    bool init() override;
    bool init(const SizeF& size, NineSliceSprite* background);

    void setText(const std::string& text) { text_ = text; }
    const std::string& getText() const { return text_; }

    // ---- look and keyboard kind
    void setPlaceHolder(const std::string& text) { placeHolder_ = text; }
    const std::string& getPlaceHolder() const { return placeHolder_; }
    void setFontSize(float size) { fontSize_ = size; }
    float getFontSize() const { return fontSize_; }
    void setPlaceholderFontSize(float size) { placeholderFontSize_ = size; }
    float getPlaceholderFontSize() const { return placeholderFontSize_; }
    void setFontColor(const ColorRgb& color) { fontColor_ = color; }
    const ColorRgb& getFontColor() const { return fontColor_; }
    void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
    InputFlag getInputFlag() const { return inputFlag_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    // The keyboard's return key: closes the keyboard and tells the delegate.
    void returnKey();

    // The keyboard opens when the box is tapped and closes from code.
    void openKeyboard();
    void closeKeyboard();
    bool isKeyboardOpen() const { return keyboardOpen_; }

    void setContentSize(const SizeF& size) override;  // the background follows
    NineSliceSprite* getBackground() const { return background_; }

    std::string describe() const override;

    EditBox() = default;

private:
    NineSliceSprite* background_ = nullptr;  // child
    std::string text_;
    std::string placeHolder_;
    float fontSize_ = 0.0f;
    float placeholderFontSize_ = 0.0f;
    ColorRgb fontColor_ = ColorRgb::WHITE;
    InputFlag inputFlag_ = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    InputMode inputMode_ = InputMode::ANY;
    EditBoxDelegate* delegate_ = nullptr;
    bool keyboardOpen_ = false;
};
