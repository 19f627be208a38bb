#pragma once
#include "engine/Geometry.h"
#include "engine/RefCounted.h"

// One finger's gesture, told when the finger lifts: a tap when it ended
// less than GestureRecognizer::kTapSlop points from where it began on both
// axes, else a swipe towards the axis it moved most along (horizontal on
// a tie). Points are view points: design points from the top-left corner.
class Gesture : public RefCounted {
public:
    enum class Kind { Tap, Swipe };
    enum class Direction { None, Left, Right, Up, Down };  // None for a tap

    static Gesture* create(Kind kind, Direction direction, const PointF& start, const PointF& end);

    Kind getKind() const { return kind_; }
    Direction getDirection() const { return direction_; }
    PointF getStartLocationInView() const { return start_; }
    PointF getEndLocationInView() const { return end_; }

    bool init(Kind kind, Direction direction, const PointF& start, const PointF& end);
    Gesture() = default;

private:
    Kind kind_ = Kind::Tap;
    Direction direction_ = Direction::None;
    PointF start_, end_;
};
