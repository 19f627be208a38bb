/*
 * Plays one inner action round after round, handing the time a round leaves over to the next
 * within the same frame. It owns a reference to the inner action.
 */
#include "engine/actions/ForeverStep.h"

ForeverStep* ForeverStep::create(ActionStep* action) { return makeAutoreleased<ForeverStep>(action); }

bool ForeverStep::init(ActionStep* action) {
    if (action == nullptr) return false;
    assignRetained(inner_, action);
    return true;
}

ForeverStep::~ForeverStep() {
    if (inner_) inner_->release();
}

// The inner action is cloned too, so the copies do not share progress.
ActionStep* ForeverStep::clone() const { return create(inner_->clone()); }

void ForeverStep::startWithTarget(SceneNode* target) {
    ActionStep::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ForeverStep::step(float dt) { stepMicros(toMicros(dt)); }

std::int64_t ForeverStep::stepMicros(std::int64_t micros) {
    std::int64_t left = micros < 0 ? 0 : micros;
    // Keeps this object alive if the inner step stops it and drops its last reference.
    RefPtr<ForeverStep> self(this);
    for (;;) {
        std::int64_t before = left;
        left = inner_->stepMicros(left);
        if (getTarget() == nullptr) return 0;  // stopped from inside
        if (!inner_->isDone()) return 0;
        inner_->stop();
        // Restarted before the time check, so the next frame finds a fresh round ready.
        inner_->startWithTarget(getTarget());
        // A round that used no time would loop for ever within this frame.
        if (left == before || left == 0) return 0;
    }
}

void ForeverStep::stop() {
    if (inner_->getTarget() != nullptr) inner_->stop();
    ActionStep::stop();
}
