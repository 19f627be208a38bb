/*
 * Plays one inner action a set number of times, counting finished rounds in `completed_`. The
 * count decides both when to restart and when the whole is done.
 */
#include "engine/actions/RepeatStep.h"

RepeatStep* RepeatStep::create(ActionStep* action, unsigned int times) {
    return makeAutoreleased<RepeatStep>(action, times);
}

bool RepeatStep::init(ActionStep* action, unsigned int times) {
    if (action == nullptr) return false;
    assignRetained(inner_, action);
    times_ = times;
    return true;
}

RepeatStep::~RepeatStep() {
    if (inner_) inner_->release();
}

ActionStep* RepeatStep::clone() const { return create(inner_->clone(), times_); }

void RepeatStep::startWithTarget(SceneNode* target) {
    ActionStep::startWithTarget(target);
    completed_ = 0;
    // With zero times the inner action is never started, and the repeat is done at once.
    if (times_ > 0) inner_->startWithTarget(target);
}

void RepeatStep::step(float dt) { stepMicros(toMicros(dt)); }

std::int64_t RepeatStep::stepMicros(std::int64_t micros) {
    std::int64_t left = micros < 0 ? 0 : micros;
    // Holds this object through the loop, as the inner step may stop and release it.
    RefPtr<RepeatStep> self(this);
    while (completed_ < times_) {
        // Three rounds of 200000 in a 500000 frame leave 300000, then 100000; the third uses that
        // up and goes on next frame.
        left = inner_->stepMicros(left);
        if (getTarget() == nullptr) return 0;  // stopped from inside
        if (!inner_->isDone()) return 0;
        inner_->stop();
        ++completed_;
        // No restart after the last round, so the inner action stays stopped.
        if (completed_ < times_) inner_->startWithTarget(getTarget());
    }
    return left;
}

bool RepeatStep::isDone() const { return completed_ >= times_; }

void RepeatStep::stop() {
    if (completed_ < times_ && inner_->getTarget() != nullptr) inner_->stop();
    // Keeps `isDone` true after an early stop.
    completed_ = times_;
    ActionStep::stop();
}

std::int64_t RepeatStep::getDurationMicros() const {
    std::int64_t d = inner_->getDurationMicros();
    return d < 0 ? kUnknownDuration : d * static_cast<std::int64_t>(times_);
}
