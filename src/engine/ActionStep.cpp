/*
 * Default behaviour of an action that overrides little: it remembers its target, never reports
 * itself done and uses up all the time it is fed.
 */
#include "engine/ActionStep.h"

#include <cmath>

void ActionStep::startWithTarget(SceneNode* target) {
    originalTarget_ = target;
    target_ = target;
}

void ActionStep::step(float) {}

bool ActionStep::isDone() const { return false; }

void ActionStep::stop() { target_ = nullptr; }

std::int64_t ActionStep::stepMicros(std::int64_t micros) {
    step(toSeconds(micros));
    return 0;
}

std::int64_t ActionStep::toMicros(float seconds) {
    if (!(seconds > 0.0f)) return 0;  // negatives and NaN
    // Rounds to nearest, so 0.1f gives 100000.
    return static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
}
