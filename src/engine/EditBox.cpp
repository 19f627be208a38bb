/*
 * Sets up a text box with an optional background picture, keeps that picture fitted to the box,
 * and passes the return key on to the delegate.
 */
#include "engine/EditBox.h"

#include "engine/NineSliceSprite.h"

EditBox* EditBox::create(const SizeF& size, NineSliceSprite* background) {
    return makeAutoreleased<EditBox>(size, background);
}

bool EditBox::init() {
    if (!SceneNode::init()) return false;
    setAnchorPoint(PointF(0.5f, 0.5f));
    return true;
}

bool EditBox::init(const SizeF& size, NineSliceSprite* background) {
    if (!EditBox::init()) return false;
    if (background != nullptr) {
        background_ = background;
        background_->setAnchorPoint(PointF(0.5f, 0.5f));
        addChild(background_, -1);
    }
    // Follows the background setup because the override also sizes and centres the background; a
    // 200x50 box puts it at (100, 25).
    setContentSize(size);
    return true;
}

void EditBox::openKeyboard() { keyboardOpen_ = true; }

void EditBox::closeKeyboard() { keyboardOpen_ = false; }

void EditBox::returnKey() {
    // Closed first, so the delegate finds the keyboard shut and can open it again from its
    // callback.
    closeKeyboard();
    if (delegate_ != nullptr) delegate_->editBoxReturn(this);
}

void EditBox::setContentSize(const SizeF& size) {
    SceneNode::setContentSize(size);
    if (background_ != nullptr) {
        background_->setContentSize(size);
        background_->setPosition(PointF(size.width * 0.5f, size.height * 0.5f));
    }
}

std::string EditBox::describe() const {
    std::string text = "text=\"" + text_ + "\"";
    if (!placeHolder_.empty()) text += " placeholder=\"" + placeHolder_ + "\"";
    return text;
}
