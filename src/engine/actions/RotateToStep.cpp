/*
 * Works out at the start how far to turn, from both angles modulo 360, then adds a share of it on
 * each update.
 */
#include "engine/actions/RotateToStep.h"

#include <cmath>

#include "engine/SceneNode.h"

RotateToStep* RotateToStep::create(float duration, float degrees) {
    return makeAutoreleased<RotateToStep>(duration, degrees);
}

bool RotateToStep::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

ActionStep* RotateToStep::clone() const { return create(getDuration(), end_); }

void RotateToStep::startWithTarget(SceneNode* target) {
    IntervalStep::startWithTarget(target);
    start_ = target ? std::fmod(target->getRotation(), 360.0f) : 0.0f;
    delta_ = std::fmod(end_, 360.0f) - start_;
    // From 350 to 10 the difference is -340, which becomes 20; the node ends at 370, the same
    // direction as 10.
    if (delta_ > 180.0f) delta_ -= 360.0f;
    if (delta_ < -180.0f) delta_ += 360.0f;
}

void RotateToStep::update(float t) {
    if (getTarget()) getTarget()->setRotation(start_ + delta_ * t);
}
