/*
 * Runs `execute` once per start and hands all the frame's time back.
 */
#include "engine/actions/InstantStep.h"

void InstantStep::startWithTarget(SceneNode* target) {
    ActionStep::startWithTarget(target);
    done_ = false;
}

void InstantStep::step(float) { stepMicros(0); }

std::int64_t InstantStep::stepMicros(std::int64_t micros) {
    if (!done_) {
        // Set first, so a nested step does not run `execute` again.
        done_ = true;
        execute();
    }
    return micros < 0 ? 0 : micros;
}
