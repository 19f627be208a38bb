/*
 * Fills an autoreleased gesture with the values it is given, without checking that kind, direction
 * and points agree.
 */
#include "engine/Gesture.h"

Gesture* Gesture::create(Kind kind, Direction direction, const PointF& start, const PointF& end) {
    return makeAutoreleased<Gesture>(kind, direction, start, end);
}

bool Gesture::init(Kind kind, Direction direction, const PointF& start, const PointF& end) {
    kind_ = kind;
    direction_ = direction;
    start_ = start;
    end_ = end;
    return true;
}
