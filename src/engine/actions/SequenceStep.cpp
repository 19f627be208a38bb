/*
 * Runs its actions one after another, passing the time one leaves over to the next within the same
 * frame. `current_` is the index of the running action and `currentStarted_` tells whether it has
 * been started. The sequence holds a reference to each action until it is destroyed.
 */
#include "engine/actions/SequenceStep.h"

SequenceStep* SequenceStep::create(std::initializer_list<ActionStep*> actions) {
    return makeAutoreleased<SequenceStep>(std::vector<ActionStep*>(actions));
}

SequenceStep* SequenceStep::create(const std::vector<ActionStep*>& actions) {
    return makeAutoreleased<SequenceStep>(actions);
}

bool SequenceStep::init(const std::vector<ActionStep*>& actions) {
    for (ActionStep* action : actions) {
        // Nulls are dropped here, so the other methods need no check.
        if (action == nullptr) continue;
        action->retain();
        actions_.push_back(action);
    }
    return true;
}

SequenceStep::~SequenceStep() {
    for (ActionStep* action : actions_) action->release();
}

ActionStep* SequenceStep::clone() const {
    std::vector<ActionStep*> copies;
    copies.reserve(actions_.size());
    // Children hold their own progress, so the copy needs its own.
    for (ActionStep* action : actions_) copies.push_back(action->clone());
    return create(copies);
}

void SequenceStep::startWithTarget(SceneNode* target) {
    ActionStep::startWithTarget(target);
    current_ = 0;
    // No child is started here. Each starts when its turn comes, so a move reads the position its
    // predecessor left.
    currentStarted_ = false;
}

void SequenceStep::step(float dt) { stepMicros(toMicros(dt)); }

std::int64_t SequenceStep::stepMicros(std::int64_t micros) {
    std::int64_t left = micros < 0 ? 0 : micros;
    // Kept alive in case a step removes the node and stops this sequence.
    RefPtr<SequenceStep> self(this);
    while (current_ < actions_.size()) {
        ActionStep* action = actions_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            action->startWithTarget(getTarget());
        }
        // With children of 200000, an instant and 400000, a 500000 frame leaves 300000, still
        // 300000 after the instant, and the last one takes it all and goes on next frame.
        left = action->stepMicros(left);
        // Checked before `current_` is touched, since `stop` has already moved it to the end.
        if (getTarget() == nullptr) return 0;  // stopped from inside
        if (!action->isDone()) return 0;
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
    return left;
}

// An empty sequence is done at once and hands back all its time.
bool SequenceStep::isDone() const { return current_ >= actions_.size(); }

void SequenceStep::stop() {
    // Only the current child can be running: earlier ones were stopped as they ended and later
    // ones have not started.
    if (current_ < actions_.size() && currentStarted_) {
        ActionStep* action = actions_[current_];
        if (action->getTarget() != nullptr) action->stop();
    }
    // Marks the sequence done until its next start.
    current_ = actions_.size();
    ActionStep::stop();
}

std::int64_t SequenceStep::getDurationMicros() const {
    std::int64_t total = 0;
    for (ActionStep* action : actions_) {
        std::int64_t d = action->getDurationMicros();
        // A sum with an unknown part is unknown too.
        if (d < 0) return kUnknownDuration;
        total += d;
    }
    return total;
}
