/*
 * Offsets the node from the position saved at the start.
 */
#include "engine/actions/MoveByStep.h"

#include "engine/SceneNode.h"

MoveByStep* MoveByStep::create(float duration, const PointF& delta) {
    return makeAutoreleased<MoveByStep>(duration, delta);
}

bool MoveByStep::init(float duration, const PointF& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

ActionStep* MoveByStep::clone() const { return create(getDuration(), delta_); }

void MoveByStep::startWithTarget(SceneNode* target) {
    IntervalStep::startWithTarget(target);
    start_ = target ? target->getPosition() : PointF();
}

void MoveByStep::update(float t) {
    if (!getTarget()) return;
    // Worked out from the saved start each time, so rounding errors do not add up; moves made by
    // others meanwhile are overwritten. From x = 10 with delta 40, t = 0.5 gives 30.
    getTarget()->setPosition(start_ + delta_ * t);
}
