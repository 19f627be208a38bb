/*
 * Keeps the list of nodes that have actions and steps those actions each frame. The director calls
 * beginFrame, which advances the frame serial, and then update. While update walks the lists,
 * removals only null their slots and set dirty_, so the indexes in use stay valid; compact closes
 * the gaps afterwards. Outside update, removals erase at once. The runner holds one reference on
 * each listed node and each running action, and since releasing either may run code that calls
 * back in here, the lists are put in order before references are dropped.
 */
#include "engine/ActionRunner.h"

#include <algorithm>
#include <typeinfo>

#include "engine/ActionStep.h"
#include "engine/EngineAssert.h"
#include "engine/FrameGuard.h"
#include "engine/SceneNode.h"
#include "engine/TypeNames.h"

ActionRunner::~ActionRunner() { reset(); }

void ActionRunner::addAction(ActionStep* action, SceneNode* target) {
    if (action == nullptr || target == nullptr) return;
    if (!ENGINE_ASSERT(!action->inRunner_, "runAction: the action is already running")) return;
    action->retain();
    action->inRunner_ = true;
    // Stamps the action with the current frame so update passes over it until the serial moves on:
    // run in frame 7, it is first stepped in frame 8.
    action->runSerial_ = frameSerial_;
    // The flag keeps a node in targets_ once, with one reference, however many actions it has.
    if (!target->inActionRunner_) {
        target->inActionRunner_ = true;
        target->retain();
        targets_.push_back(target);
    }
    target->actions_.push_back(action);
    action->startWithTarget(target);
}

// Unlinks the action before stopping it, so a removal called from stop no longer finds it. The
// release comes last because it may destroy the action.
void ActionRunner::detach(SceneNode* target, std::size_t index) {
    ActionStep* action = target->actions_[index];
    if (stepping_) {
        target->actions_[index] = nullptr;
        dirty_ = true;
    } else {
        target->actions_.erase(target->actions_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    action->inRunner_ = false;
    if (action->getTarget() != nullptr) action->stop();
    action->release();
}

void ActionRunner::dropTargetIfEmpty(SceneNode* target) {
    // During update the node stays listed even with nothing left to run; compact drops it later.
    if (stepping_ || !target->inActionRunner_ || !target->actions_.empty()) return;
    auto it = std::find(targets_.begin(), targets_.end(), target);
    if (it != targets_.end()) targets_.erase(it);
    target->inActionRunner_ = false;
    target->release();
}

void ActionRunner::removeAction(ActionStep* action) {
    if (action == nullptr) return;
    SceneNode* target = action->getOriginalTarget();
    if (target == nullptr || !target->inActionRunner_) return;
    auto& actions = target->actions_;
    auto it = std::find(actions.begin(), actions.end(), action);
    if (it == actions.end()) return;
    // Detaching or dropping the target may give up the last other reference to the node, so it is
    // held until the work on it is done. The other removal methods do the same.
    target->retain();
    detach(target, static_cast<std::size_t>(it - actions.begin()));
    dropTargetIfEmpty(target);
    target->release();
}

void ActionRunner::removeAllActionsFromTarget(SceneNode* target) {
    if (target == nullptr || !target->inActionRunner_) return;
    target->retain();
    // Back to front, so erasing keeps the remaining indexes valid. A stopped
    // action's destructor may run a new action on the node (a completion):
    // that one goes too, or it would keep a removed node alive for good.
    for (bool removedOne = true; removedOne;) {
        // Passes repeat until one finds nothing to detach. Null slots left during update do not
        // count, so they cannot keep the loop going.
        removedOne = false;
        for (std::size_t i = target->actions_.size(); i-- > 0;) {
            // The size is checked again because stopping or releasing the previous action may have
            // shortened the vector.
            if (i < target->actions_.size() && target->actions_[i] != nullptr) {
                detach(target, i);
                removedOne = true;
            }
        }
    }
    dropTargetIfEmpty(target);
    target->release();
}

void ActionRunner::removeActionByTag(int tag, SceneNode* target) {
    if (target == nullptr || !target->inActionRunner_) return;
    // Run order decides: of several actions with the tag, only the one run first is removed.
    for (std::size_t i = 0; i < target->actions_.size(); ++i) {
        ActionStep* action = target->actions_[i];
        if (action != nullptr && action->getTag() == tag) {
            target->retain();
            detach(target, i);
            dropTargetIfEmpty(target);
            target->release();
            return;
        }
    }
}

void ActionRunner::removeAllActionsByTag(int tag, SceneNode* target) {
    if (target == nullptr || !target->inActionRunner_) return;
    target->retain();
    // A single pass from the back, so an action appended while it runs may stay, unlike in
    // removeAllActionsFromTarget.
    for (std::size_t i = target->actions_.size(); i-- > 0;) {
        if (i >= target->actions_.size()) continue;
        ActionStep* action = target->actions_[i];
        if (action != nullptr && action->getTag() == tag) detach(target, i);
    }
    dropTargetIfEmpty(target);
    target->release();
}

ActionStep* ActionRunner::getActionByTag(int tag, const SceneNode* target) const {
    if (target == nullptr) return nullptr;
    for (ActionStep* action : target->actions_) {
        if (action != nullptr && action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionRunner::getNumberOfRunningActionsInTarget(const SceneNode* target) const {
    if (target == nullptr) return 0;
    std::size_t count = 0;
    for (ActionStep* action : target->actions_) {
        if (action != nullptr) ++count;
    }
    return count;
}

std::size_t ActionRunner::getRunningActionCount() const {
    std::size_t count = 0;
    for (SceneNode* target : targets_) {
        if (target != nullptr) count += getNumberOfRunningActionsInTarget(target);
    }
    return count;
}

void ActionRunner::update(std::int64_t dtMicros) {
    stepping_ = true;
    // Targets and actions added during this loop first run next frame.
    std::size_t targetCount = targets_.size();
    for (std::size_t i = 0; i < targetCount; ++i) {
        SceneNode* target = targets_[i];
        if (target == nullptr) continue;
        for (std::size_t j = 0; j < target->actions_.size(); ++j) {
            // Checked before each action, so a step that pauses its own node also holds back the
            // node's remaining actions in this frame.
            if (target->paused_) break;
            ActionStep* action = target->actions_[j];
            if (action == nullptr || action->runSerial_ == frameSerial_) continue;
            action->retain();  // a step may stop it (its node removed with cleanup)
            // A step may remove its own action, which nulls the slot. Taking it off again would
            // release the runner's reference twice.
            const auto stillHere = [&] { return j < target->actions_.size() && target->actions_[j] == action; };
            try {
                action->stepMicros(dtMicros);
                if (stillHere() && action->isDone()) takeOffStepped(target, j, action);
            } catch (...) {
                FrameGuard::reportCaughtException("the action " + TypeNames::readable(typeid(*action)),
                                                  target);
                // A step that threw cannot be trusted to finish, nor to run
                // its work again next frame.
                if (stillHere()) takeOffStepped(target, j, action);
            }
            action->release();
        }
    }
    // Cleared before compacting, so that code run by the releases there changes the lists directly
    // again.
    stepping_ = false;
    if (dirty_) compact();
}

// The stepping loop holds the action while this runs.
void ActionRunner::takeOffStepped(SceneNode* target, std::size_t index, ActionStep* action) {
    // The slot and flag are cleared before stop, so calls back into the runner see the action as
    // gone. The release gives up the runner's reference; the caller's own keeps the action alive
    // for stop.
    target->actions_[index] = nullptr;
    action->inRunner_ = false;
    dirty_ = true;
    action->release();
    if (action->getTarget() == nullptr) return;
    try {
        action->stop();
    } catch (...) {
        FrameGuard::reportCaughtException("stopping the action " + TypeNames::readable(typeid(*action)),
                                          target);
    }
}

void ActionRunner::compact() {
    dirty_ = false;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        SceneNode* target = targets_[i];
        auto& actions = target->actions_;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            // With the flag cleared, a new action run on this node lists and retains it afresh.
            target->inActionRunner_ = false;
            releaseLater_.push_back(target);
            targets_[i] = nullptr;
        }
    }
    // Gaps are closed before any node is released, so destructors calling back in find no null
    // targets.
    targets_.erase(std::remove(targets_.begin(), targets_.end(), nullptr), targets_.end());
    // Releasing may destroy nodes, whose destructors call back in here.
    for (std::size_t i = 0; i < releaseLater_.size(); ++i) releaseLater_[i]->release();
    releaseLater_.clear();
}

void ActionRunner::reset() {
    // Takes the last target afresh each time, since removing its actions may change the list.
    while (!targets_.empty()) {
        SceneNode* target = targets_.back();
        removeAllActionsFromTarget(target);
        if (!targets_.empty() && targets_.back() == target) {
            // Only reached when its actions vector held nulls alone.
            targets_.pop_back();
            target->actions_.clear();
            target->inActionRunner_ = false;
            target->release();
        }
    }
}
