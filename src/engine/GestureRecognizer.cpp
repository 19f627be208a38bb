/*
 * Follows one finger from touch down to lift and hands the handler a tap or swipe judged only by
 * the first and last points, not the path between. The touch methods can be called directly or
 * through a listener built on first request, whose callbacks lead to the same methods and state.
 */
#include "engine/GestureRecognizer.h"

#include <cmath>

#include "engine/Gesture.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

GestureRecognizer* GestureRecognizer::create(Handler handler) {
    return makeAutoreleased<GestureRecognizer>(std::move(handler));
}

bool GestureRecognizer::init(Handler handler) {
    handler_ = std::move(handler);
    return true;
}

// The listener's callbacks hold a raw `this`, so it must not stay registered after this object is
// gone.
GestureRecognizer::~GestureRecognizer() { TouchListener::drop(listener_); }

Gesture* GestureRecognizer::recognise(const PointF& start, const PointF& end) {
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    // Each axis is tested alone: a move of (24, 24) is a tap although it is about 34 points long,
    // while (25, 0) is a swipe.
    if (std::fabs(dx) < kTapSlop && std::fabs(dy) < kTapSlop) {
        return Gesture::create(Gesture::Kind::Tap, Gesture::Direction::None, start, end);
    }
    Gesture::Direction direction;
    if (std::fabs(dx) >= std::fabs(dy)) {
        // The larger distance is at least the slop here, so it is never zero and its sign decides:
        // (-30, 30) goes Left.
        direction = dx > 0 ? Gesture::Direction::Right : Gesture::Direction::Left;
    } else {
        direction = dy > 0 ? Gesture::Direction::Down : Gesture::Direction::Up;  // view y grows downwards
    }
    return Gesture::create(Gesture::Kind::Swipe, direction, start, end);
}

bool GestureRecognizer::touchBegan(Touch* touch) {
    if (following_) return false;
    following_ = true;
    followedTouch_ = touch->getId();
    return true;
}

void GestureRecognizer::touchEnded(Touch* touch) {
    if (!following_ || touch->getId() != followedTouch_) return;
    // Cleared before the handler runs, so the recogniser can take a new finger even if the handler
    // feeds it one or throws.
    following_ = false;
    // The reference keeps the gesture alive for the whole handler call.
    RefPtr<Gesture> gesture(recognise(touch->getStartLocationInView(), touch->getLocationInView()));
    if (handler_) handler_(gesture.get());
}

void GestureRecognizer::touchCancelled(Touch* touch) {
    if (following_ && touch->getId() == followedTouch_) following_ = false;
}

TouchListener* GestureRecognizer::getTouchListener() {
    if (listener_ == nullptr) {
        listener_ = TouchListener::create();
        listener_->retain();
        // `this` is captured without retaining it; a retained one would form a cycle and the
        // destructor would never run.
        listener_->onTouchBegan = [this](Touch* touch, InputEvent*) { return touchBegan(touch); };
        listener_->onTouchEnded = [this](Touch* touch, InputEvent*) { touchEnded(touch); };
        listener_->onTouchCancelled = [this](Touch* touch, InputEvent*) { touchCancelled(touch); };
    }
    return listener_;
}
