/*
 * Turns touches and state flags into the look of an image button and into callbacks. Image and
 * size changes go through updateLayout, which picks the content size, centres the children and
 * ends in updateLook. Pure state changes call updateLook directly. It works out the shown image
 * afresh from enabled_, highlighted_ and pressedByTouch_, so the look itself is not stored. The
 * touch listener made in init feeds the onTouch handlers, which update pressedByTouch_ and the
 * look before they call back.
 */
#include "engine/Button.h"

#include "engine/AndroidLog.h"
#include "engine/EventDispatcher.h"
#include "engine/NineSliceSprite.h"
#include "engine/SceneDirector.h"
#include "engine/TextLabel.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace {
const char* kTag = "Button";
const float kDefaultTitleSize = 14.0f;
}  // namespace

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureType type) {
    return makeAutoreleased<Button>(normal, pressed, disabled, type);
}

Button::~Button() {
    // The listener's callbacks hold a plain pointer to this button, so it has to be given up
    // before the button is gone.
    TouchListener::drop(listener_);
}

bool Button::init() {
    if (!SceneNode::init()) return false;
    hasCustomSize_ = false;
    setAnchorPoint(PointF(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // A repeated init keeps the first listener; a second one would overwrite the retained pointer
    // and register the button twice.
    if (listener_ == nullptr) {
        listener_ = TouchListener::create();
        listener_->retain();
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](Touch* t, InputEvent*) { return onTouchBegan(t); };
        listener_->onTouchMoved = [this](Touch* t, InputEvent*) { onTouchMoved(t); };
        listener_->onTouchEnded = [this](Touch* t, InputEvent*) { onTouchEnded(t); };
        listener_->onTouchCancelled = [this](Touch*, InputEvent*) { onTouchCancelled(); };
        SceneDirector::getInstance()->getEventDispatcher()->addListenerForNode(listener_, this);
    }
    updateLayout();
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureType type) {
    // Naming the class runs exactly this init, not an override in a subclass, and the listener
    // exists before the images load.
    if (!Button::init()) return false;
    if (!loadLook(normal_, normal, type, true)) return false;
    normalName_ = normal;
    loadLook(pressed_, pressed, type, false);
    loadLook(disabled_, disabled, type, false);
    updateLayout();
    return true;
}

// The new sprite is made before the slot is touched, so a failed load leaves the old image in
// place. The required flag only chooses the log wording; the caller decides whether a failure
// matters.
bool Button::loadLook(NineSliceSprite*& slot, const std::string& name, TextureType type, bool required) {
    if (name.empty()) {
        if (slot != nullptr) {
            removeChild(slot);
            slot = nullptr;
        }
        return true;
    }
    NineSliceSprite* sprite = type == TextureType::SPRITE_FRAME ? NineSliceSprite::createWithSpriteFrameName(name)
                                                                : NineSliceSprite::create(name);
    if (sprite == nullptr) {
        AndroidLog::print(AndroidLog::ERROR, kTag, required ? "normal image not found: %s" : "image not found: %s",
                          name.c_str());
        return false;
    }
    if (slot != nullptr) removeChild(slot);
    slot = sprite;
    // Order -1 keeps the images below the title, which is added at 1.
    addChild(sprite, -1);
    return true;
}

bool Button::loadTextureNormal(const std::string& name, TextureType type) {
    if (!loadLook(normal_, name, type, true)) return false;
    // Recorded only after a successful load, so describe goes on naming the image that is still in
    // place.
    normalName_ = name;
    updateLayout();
    return true;
}

bool Button::loadTexturePressed(const std::string& name, TextureType type) {
    bool ok = loadLook(pressed_, name, type, false);
    updateLayout();
    return ok;
}

bool Button::loadTextureDisabled(const std::string& name, TextureType type) {
    bool ok = loadLook(disabled_, name, type, false);
    updateLayout();
    return ok;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureType type) {
    bool ok = loadTextureNormal(normal, type);
    // The load stands to the left of && so that it runs even when an earlier image failed.
    ok = loadTexturePressed(pressed, type) && ok;
    return loadTextureDisabled(disabled, type) && ok;
}

// Relies on updateLook leaving at most one image visible. With only a pressed image loaded, an
// untouched button shows none and this returns null.
NineSliceSprite* Button::getShownSprite() const {
    for (NineSliceSprite* s : {normal_, pressed_, disabled_}) {
        if (s != nullptr && s->isVisible()) return s;
    }
    return nullptr;
}

void Button::ensureTitle() {
    if (title_ != nullptr) return;
    title_ = TextLabel::create("", "", kDefaultTitleSize);
    addChild(title_, 1);
}

void Button::setTitleText(const std::string& text) {
    ensureTitle();
    title_->setString(text);
    updateLayout();
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleColor(const ColorRgb& color) {
    ensureTitle();
    title_->setTextColor(ColorRgba(color, 255));
}

ColorRgb Button::getTitleColor() const { return title_ ? title_->getTextColor().rgb() : ColorRgb::WHITE; }

void Button::setTitleFontSize(float size) {
    ensureTitle();
    title_->setFontSize(size);
    updateLayout();
}

float Button::getTitleFontSize() const { return title_ ? title_->getFontSize() : kDefaultTitleSize; }

void Button::setTitleFontName(const std::string& fontFile) {
    ensureTitle();
    title_->setFontFile(fontFile);
}

std::string Button::getTitleFontName() const { return title_ ? title_->getFontFile() : std::string(); }

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    updateLook();
}

void Button::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    updateLook();
}

void Button::setSwallowTouches(bool swallow) {
    // Without a listener, before init, the call has no effect and isSwallowTouches answers false.
    if (listener_ != nullptr) listener_->setSwallowTouches(swallow);
}

bool Button::isSwallowTouches() const { return listener_ != nullptr && listener_->isSwallowTouches(); }

void Button::setZoomScale(float scale) {
    zoomScale_ = scale;
    updateLook();
}

void Button::setPressedActionEnabled(bool enabled) {
    pressedActionEnabled_ = enabled;
    updateLook();
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    updateLayout();
}

// Only records the wish; updateLayout decides whether this size or the image's is used.
void Button::setContentSize(const SizeF& size) {
    customSize_ = size;
    hasCustomSize_ = true;
    updateLayout();
}

// The first source that applies gives the size: the given size under nine-slice scaling, the
// normal image, a non-empty title, then the given size again. For a 100x40 image and a given size
// of 200x60 the result is 200x60 with scaling on and 100x40 with it off.
void Button::updateLayout() {
    SizeF size;
    if (scale9_ && hasCustomSize_) {
        size = customSize_;
    } else if (normal_ != nullptr) {
        size = normal_->getImageSize();
    } else if (title_ != nullptr && !title_->getString().empty()) {
        size = title_->getContentSize();
    } else if (hasCustomSize_) {
        size = customSize_;
    }
    // Calls the base version because the override would store this computed size as the custom one
    // and call updateLayout again without end.
    SceneNode::setContentSize(size);
    PointF centre(size.width * 0.5f, size.height * 0.5f);
    for (NineSliceSprite* s : {normal_, pressed_, disabled_}) {
        if (s == nullptr) continue;
        if (scale9_) {
            s->setContentSize(size);
        } else {
            // Undoes the size set by the branch above if nine-slice scaling was on earlier.
            s->clearExplicitSize();
        }
        s->setPosition(centre);
    }
    if (title_ != nullptr) title_->setPosition(centre);
    updateLook();
}

void Button::updateLook() {
    Look look = Look::NORMAL;
    // Disabled is tested first, so it wins over a highlight or a finger still on the button.
    if (!enabled_) {
        look = Look::DISABLED;
    } else if (highlighted_ || pressedByTouch_) {
        look = Look::PRESSED;
    }
    // The normal image stands in for a look that has no image of its own.
    NineSliceSprite* shown = normal_;
    if (look == Look::PRESSED && pressed_ != nullptr) shown = pressed_;
    if (look == Look::DISABLED && disabled_ != nullptr) shown = disabled_;
    bool zoom = look == Look::PRESSED && (pressed_ == nullptr || pressedActionEnabled_);
    for (NineSliceSprite* s : {normal_, pressed_, disabled_}) {
        if (s == nullptr) continue;
        s->setVisible(s == shown);
        // The scale is written for all loaded images, so one that was zoomed goes back to 1. With
        // a zoom scale of 0.1 the shown image is at 1.1 while pressed and at 1.0 after release.
        s->setScale(s == shown && zoom ? 1.0f + zoomScale_ : 1.0f);
    }
}

bool Button::hitTest(const PointF& worldPoint) const {
    const SizeF& size = getContentSize();
    // The point is converted to the button's own space, where the button spans from (0, 0) to its
    // content size.
    return RectF(0.0f, 0.0f, size.width, size.height).containsPoint(toNodeSpace(worldPoint));
}

// Asked again on each move and at the end, not just at the start, so disabling or hiding the
// button during a touch turns the ending into CANCELED.
bool Button::claims(Touch* touch) const {
    return touchEnabled_ && enabled_ && isVisibleUpToRoot() && hitTest(touch->getLocation());
}

void Button::fireTouch(TouchEventType type) {
    if (touchCallback_) {
        TouchCallback callback = touchCallback_;  // the callback may replace itself
        callback(this, type);
    }
}

bool Button::onTouchBegan(Touch* touch) {
    if (!claims(touch)) return false;
    // A callback may drop the last reference to the button; this one keeps it alive until the
    // handler returns. The other handlers do the same.
    RefPtr<Button> keep(this);
    pressedByTouch_ = true;
    updateLook();
    fireTouch(TouchEventType::BEGAN);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    RefPtr<Button> keep(this);
    // Sliding off the button drops the pressed look and sliding back restores it; MOVED is sent in
    // both cases.
    pressedByTouch_ = claims(touch);
    updateLook();
    fireTouch(TouchEventType::MOVED);
}

void Button::onTouchEnded(Touch* touch) {
    RefPtr<Button> keep(this);
    bool inside = claims(touch);
    pressedByTouch_ = false;
    updateLook();
    if (!inside) {
        fireTouch(TouchEventType::CANCELED);
        return;
    }
    // ENDED comes before the click. The inside test is already done, so disabling the button in
    // the touch callback does not stop this click, while a click callback set there is the one
    // that runs.
    fireTouch(TouchEventType::ENDED);
    if (clickCallback_) {
        // Copied for the same reason as in fireTouch: the callback may replace itself while it
        // runs.
        ClickCallback callback = clickCallback_;
        callback(this);
    }
}

void Button::onTouchCancelled() {
    RefPtr<Button> keep(this);
    pressedByTouch_ = false;
    updateLook();
    fireTouch(TouchEventType::CANCELED);
}

std::string Button::describe() const {
    std::string out;
    // Gives for example image="a.png" title="OK"; an empty part is left out, and the space appears
    // only when both are there.
    if (!normalName_.empty()) out = "image=\"" + normalName_ + "\"";
    std::string title = getTitleText();
    if (!title.empty()) out += (out.empty() ? "" : " ") + std::string("title=\"") + title + "\"";
    return out;
}
