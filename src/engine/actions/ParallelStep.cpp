/*
 * Gives the same frame time to each unfinished action and stops each one as it ends. `finished_`
 * runs index for index with `actions_`, and `finishedCount_` counts its true entries, so `isDone`
 * needs no scan. The group holds a reference to each action from `init` to its destructor.
 */
#include "engine/actions/ParallelStep.h"

#include <algorithm>

ParallelStep* ParallelStep::create(std::initializer_list<ActionStep*> actions) {
    return makeAutoreleased<ParallelStep>(std::vector<ActionStep*>(actions));
}

ParallelStep* ParallelStep::create(const std::vector<ActionStep*>& actions) {
    return makeAutoreleased<ParallelStep>(actions);
}

bool ParallelStep::init(const std::vector<ActionStep*>& actions) {
    for (ActionStep* action : actions) {
        if (action == nullptr) continue;
        action->retain();
        actions_.push_back(action);
    }
    // Sized after the nulls are dropped, so the flags match the kept actions.
    finished_.assign(actions_.size(), false);
    return true;
}

ParallelStep::~ParallelStep() {
    for (ActionStep* action : actions_) action->release();
}

ActionStep* ParallelStep::clone() const {
    std::vector<ActionStep*> copies;
    copies.reserve(actions_.size());
    // Each child is cloned, so the copy has its own progress.
    for (ActionStep* action : actions_) copies.push_back(action->clone());
    return create(copies);
}

void ParallelStep::startWithTarget(SceneNode* target) {
    ActionStep::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    finishedCount_ = 0;
    for (ActionStep* action : actions_) action->startWithTarget(target);
}

void ParallelStep::step(float dt) { stepMicros(toMicros(dt)); }

std::int64_t ParallelStep::stepMicros(std::int64_t micros) {
    if (micros < 0) micros = 0;
    // A child may stop this group and drop its last reference; this one lasts until the loop
    // returns.
    RefPtr<ParallelStep> self(this);
    // What is left after the last one to finish (the longest) ended.
    std::int64_t left = micros;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        ActionStep* action = actions_[i];
        std::int64_t actionLeft = action->stepMicros(micros);
        if (getTarget() == nullptr) return 0;  // stopped from inside
        // If children in a 500000 frame return 300000 and 100000, the group returns 100000, the
        // time after the later one ended.
        left = std::min(left, actionLeft);
        if (action->isDone()) {
            action->stop();
            finished_[i] = true;
            ++finishedCount_;
        }
    }
    // While a child still runs, the whole frame is used up.
    return isDone() ? left : 0;
}

// An empty group is done at once and hands back all its time.
bool ParallelStep::isDone() const { return finishedCount_ >= actions_.size(); }

void ParallelStep::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Finished children were already stopped in `stepMicros`; the target check skips one that
        // stopped itself.
        if (!finished_[i] && actions_[i]->getTarget() != nullptr) actions_[i]->stop();
        finished_[i] = true;
    }
    // Leaves the group done until it is started again.
    finishedCount_ = actions_.size();
    ActionStep::stop();
}

std::int64_t ParallelStep::getDurationMicros() const {
    std::int64_t longest = 0;
    for (ActionStep* action : actions_) {
        std::int64_t d = action->getDurationMicros();
        // One child of unknown length makes the whole length unknown.
        if (d < 0) return kUnknownDuration;
        longest = std::max(longest, d);
    }
    return longest;
}
