/*
 * Scales the time handed to one retained inner action, and converts the time that action leaves
 * over back to unscaled time for the caller.
 */
#include "engine/actions/SpeedStep.h"

#include <cmath>

SpeedStep* SpeedStep::create(ActionStep* action, float speed) { return makeAutoreleased<SpeedStep>(action, speed); }

bool SpeedStep::init(ActionStep* action, float speed) {
    if (action == nullptr) return false;
    assignRetained(inner_, action);
    speed_ = speed;
    return true;
}

SpeedStep::~SpeedStep() {
    if (inner_) inner_->release();
}

ActionStep* SpeedStep::clone() const { return create(inner_->clone(), speed_); }

void SpeedStep::startWithTarget(SceneNode* target) {
    ActionStep::startWithTarget(target);
    inner_->startWithTarget(target);
}

void SpeedStep::step(float dt) { stepMicros(toMicros(dt)); }

std::int64_t SpeedStep::stepMicros(std::int64_t micros) {
    // The negated test also catches a NaN speed. The inner action is then still stepped, with zero
    // time.
    if (micros < 0 || !(speed_ > 0.0f)) micros = 0;
    auto scaled = static_cast<std::int64_t>(std::llround(static_cast<double>(micros) * speed_));
    RefPtr<SpeedStep> self(this);
    std::int64_t left = inner_->stepMicros(scaled);
    // The speed is tested again because it may have changed during the inner step, and the next
    // line divides by it.
    if (getTarget() == nullptr || !(speed_ > 0.0f)) return 0;
    // At speed 2, 100 micros become 200; if 50 are left, 25 go back.
    return static_cast<std::int64_t>(std::llround(static_cast<double>(left) / speed_));
}

bool SpeedStep::isDone() const { return inner_->isDone(); }

void SpeedStep::stop() {
    if (inner_->getTarget() != nullptr) inner_->stop();
    ActionStep::stop();
}
