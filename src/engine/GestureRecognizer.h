#pragma once
#include <functional>

#include "engine/Geometry.h"
#include "engine/RefCounted.h"

class Gesture;
class Touch;
class TouchListener;

// Tells gestures from touches, one finger at a time: the first finger down
// is followed until it lifts, when the handler gets its Gesture; other
// fingers meanwhile are not taken, and a cancelled touch makes none.
//
// Feed it from a touch listener of your own (touchBegan answers whether the
// touch was taken), or register `getTouchListener()` with the dispatcher;
// the recogniser unregisters that listener when it goes.
class GestureRecognizer : public RefCounted {
public:
    // Design points on each axis: a finger that moved less is a tap.
    static constexpr float kTapSlop = 25.0f;
    using Handler = std::function<void(Gesture* gesture)>;

    static GestureRecognizer* create(Handler handler);
    ~GestureRecognizer() override;

    bool touchBegan(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);
    TouchListener* getTouchListener();

    // The gesture of a finger from `start` to `end` (view points); autoreleased.
    static Gesture* recognise(const PointF& start, const PointF& end);

    bool init(Handler handler);
    GestureRecognizer() = default;

private:
    Handler handler_;
    bool following_ = false;
    int followedTouch_ = 0;
    TouchListener* listener_ = nullptr;  // retained
};
