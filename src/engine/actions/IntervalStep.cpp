/*
 * Turns frame time into progress for `update` and returns the time it did not need, so a container
 * can pass it on.
 */
#include "engine/actions/IntervalStep.h"

#include <algorithm>

bool IntervalStep::initWithDuration(float duration) { return initWithDurationMicros(toMicros(duration)); }

bool IntervalStep::initWithDurationMicros(std::int64_t micros) {
    duration_ = micros < 0 ? 0 : micros;
    elapsed_ = 0;
    stepped_ = false;
    return true;
}

void IntervalStep::startWithTarget(SceneNode* target) {
    ActionStep::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
}

void IntervalStep::step(float dt) { stepMicros(toMicros(dt)); }

std::int64_t IntervalStep::stepMicros(std::int64_t micros) {
    if (micros < 0) micros = 0;
    stepped_ = true;
    // Also avoids dividing by zero below.
    if (duration_ <= 0) {
        update(1.0f);
        return micros;
    }
    // With 100000 left to run and a frame of 250000, it takes 100000 and returns 150000.
    std::int64_t take = std::min(micros, duration_ - elapsed_);
    elapsed_ += take;
    float t = elapsed_ >= duration_ ? 1.0f
                                    : static_cast<float>(static_cast<double>(elapsed_) / static_cast<double>(duration_));
    update(t);
    return micros - take;
}

// Without `stepped_`, a zero duration would count as done before its only update.
bool IntervalStep::isDone() const { return stepped_ && elapsed_ >= duration_; }

void IntervalStep::update(float) {}
