/*
 * Turns the node by a set angle from the rotation read at the start.
 */
#include "engine/actions/RotateByStep.h"

#include "engine/SceneNode.h"

RotateByStep* RotateByStep::create(float duration, float degrees) {
    return makeAutoreleased<RotateByStep>(duration, degrees);
}

bool RotateByStep::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

ActionStep* RotateByStep::clone() const { return create(getDuration(), delta_); }

void RotateByStep::startWithTarget(SceneNode* target) {
    IntervalStep::startWithTarget(target);
    start_ = target ? target->getRotation() : 0.0f;
}

void RotateByStep::update(float t) {
    // The angle is not wrapped, so a delta of 720 makes two full turns and a negative one turns
    // the other way.
    if (getTarget()) getTarget()->setRotation(start_ + delta_ * t);
}
