/*
 * Builds a two-state switch from sprites and flips it on a tap. The value lives in on_, and
 * layoutState derives the visible picture and the thumb's place from it. The touch listener flips
 * through setOn and only then calls sendValueChanged, so whoever is told already reads the new
 * value.
 */
#include "engine/ControlSwitch.h"

#include "engine/AndroidLog.h"
#include "engine/EventDispatcher.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

ControlSwitch* ControlSwitch::create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb) {
    return makeAutoreleased<ControlSwitch>(mask, on, off, thumb);
}

ControlSwitch::~ControlSwitch() {
    TouchListener::drop(listener_);
    if (mask_ != nullptr) mask_->release();
}

bool ControlSwitch::init() {
    if (!SceneNode::init()) return false;
    setAnchorPoint(PointF(0.5f, 0.5f));
    return true;
}

bool ControlSwitch::init(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb) {
    if (mask == nullptr || on == nullptr || off == nullptr || thumb == nullptr) {
        AndroidLog::print(AndroidLog::ERROR, "ControlSwitch", "a switch needs a mask, on, off and thumb sprite");
        return false;
    }
    if (!ControlSwitch::init()) return false;
    mask_ = mask;
    // The mask only lends its size and is not added as a child, so the switch holds its own
    // reference, released in the destructor.
    mask_->retain();
    onSprite_ = on;
    offSprite_ = off;
    thumb_ = thumb;
    const SizeF& size = mask_->getContentSize();
    setContentSize(size);
    PointF centre(size.width * 0.5f, size.height * 0.5f);
    for (Sprite* s : {onSprite_, offSprite_}) {
        s->setAnchorPoint(PointF(0.5f, 0.5f));
        s->setPosition(centre);
        addChild(s, 0);
    }
    thumb_->setAnchorPoint(PointF(0.5f, 0.5f));
    addChild(thumb_, 1);
    // Needs the content size and all three child sprites, so it runs after they are set.
    layoutState();

    listener_ = TouchListener::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    // Only the start and the end of a touch are checked: a finger may leave the switch and come
    // back and still flip it.
    listener_->onTouchBegan = [this](Touch* t, InputEvent*) { return enabled_ && inside(t); };
    listener_->onTouchEnded = [this](Touch* t, InputEvent*) {
        if (!enabled_ || !inside(t)) return;
        // Keeps the switch alive if a target drops the last reference to it.
        RefPtr<ControlSwitch> keep(this);
        setOn(!on_, true);
        sendValueChanged();
    };
    SceneDirector::getInstance()->getEventDispatcher()->addListenerForNode(listener_, this);
    return true;
}

void ControlSwitch::setOn(bool on, bool /*animated*/) {
    on_ = on;
    layoutState();
}

void ControlSwitch::layoutState() {
    // Without sprites, after the plain init, setOn just records the value. The three pointers are
    // set together, so testing one is enough.
    if (thumb_ == nullptr) return;
    const SizeF& size = getContentSize();
    float half = thumb_->getContentSize().width * 0.5f;
    onSprite_->setVisible(on_);
    offSprite_->setVisible(!on_);
    // The thumb's centre stays half its width from the edge: on a switch 100 wide with a thumb 40
    // wide, x is 80 when on and 20 when off.
    thumb_->setPosition(PointF(on_ ? size.width - half : half, size.height * 0.5f));
}

bool ControlSwitch::inside(Touch* touch) const {
    if (!isVisibleUpToRoot()) return false;
    const SizeF& size = getContentSize();
    return RectF(0.0f, 0.0f, size.width, size.height).containsPoint(toNodeSpace(touch->getLocation()));
}

// The same target and selector pair is kept once, but one target may register several selectors.
// Nulls are ignored.
void ControlSwitch::addValueChangedTarget(RefCounted* target, SelectorObject selector) {
    if (target == nullptr || selector == nullptr) return;
    for (const Target& t : targets_) {
        if (t.target == target && t.selector == selector) return;
    }
    targets_.push_back({target, selector});
}

// Drops every selector of the target. The list holds plain pointers, so a target must be removed
// before it is destroyed.
void ControlSwitch::removeValueChangedTarget(RefCounted* target) {
    std::vector<Target> kept;
    for (const Target& t : targets_) {
        if (t.target != target) kept.push_back(t);
    }
    targets_.swap(kept);
}

void ControlSwitch::sendValueChanged() {
    std::vector<Target> targets = targets_;  // a target may change the list
    for (const Target& t : targets) (t.target->*t.selector)(this);
    // Read after the targets have run, so a target can still set or clear the callback for this
    // change. The copy lets the callback replace itself.
    if (callback_) {
        auto callback = callback_;
        callback(this);
    }
}

std::string ControlSwitch::describe() const { return on_ ? "on" : "off"; }
