/*
 * Keeps a finger's start, previous and current points in both coordinate systems. init() sets all
 * three alike, so the delta starts at zero, and moveTo() saves the current points as previous
 * before storing new ones.
 */
#include "engine/Touch.h"

Touch* Touch::create(int id, const PointF& viewPoint, const PointF& glPoint) {
    return makeAutoreleased<Touch>(id, viewPoint, glPoint);
}

bool Touch::init(int id, const PointF& viewPoint, const PointF& glPoint) {
    id_ = id;
    location_ = previousLocation_ = startLocation_ = glPoint;
    locationInView_ = previousLocationInView_ = startLocationInView_ = viewPoint;
    return true;
}

void Touch::moveTo(const PointF& viewPoint, const PointF& glPoint) {
    previousLocation_ = location_;
    previousLocationInView_ = locationInView_;
    location_ = glPoint;
    locationInView_ = viewPoint;
}
