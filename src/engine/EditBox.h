#pragma once
#include <string>

#include "engine/SceneNode.h"

class NineSliceSprite;

// A text-entry box drawn on a nine-slice background that takes the box's
// size. Headless: the on-screen keyboard is a flag, and text arrives through
// `setText` (the platform's text entry, or a test typing). Anchor (0.5, 0.5).
class EditBox : public SceneNode {
public:
    // The background may be null (a box without a picture).
    static EditBox* create(const SizeF& size, NineSliceSprite* background);

    bool init() override;
    bool init(const SizeF& size, NineSliceSprite* background);

    void setText(const std::string& text) { text_ = text; }
    const std::string& getText() const { return text_; }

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
    bool keyboardOpen_ = false;
};
