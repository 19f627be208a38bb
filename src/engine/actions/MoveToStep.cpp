/*
 * Moves the node in a straight line between the position read at the start and a fixed end.
 */
#include "engine/actions/MoveToStep.h"

#include "engine/SceneNode.h"

MoveToStep* MoveToStep::create(float duration, const PointF& position) {
    return makeAutoreleased<MoveToStep>(duration, position);
}

bool MoveToStep::init(float duration, const PointF& position) {
    end_ = position;
    return initWithDuration(duration);
}

ActionStep* MoveToStep::clone() const { return create(getDuration(), end_); }

void MoveToStep::startWithTarget(SceneNode* target) {
    IntervalStep::startWithTarget(target);
    start_ = target ? target->getPosition() : PointF();
}

void MoveToStep::update(float t) {
    if (!getTarget()) return;
    // At t = 1 the end is set as given, because start + (end - start) can miss it slightly in
    // floats.
    getTarget()->setPosition(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
}
