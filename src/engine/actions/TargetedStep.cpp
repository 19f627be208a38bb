/*
 * Passes start, time and stop on to a retained inner action that runs on a fixed node, while the
 * base class is given the node this step was run on.
 */
#include "engine/actions/TargetedStep.h"

#include "engine/SceneNode.h"

TargetedStep* TargetedStep::create(SceneNode* node, ActionStep* action) {
    return makeAutoreleased<TargetedStep>(node, action);
}

bool TargetedStep::init(SceneNode* node, ActionStep* action) {
    if (node == nullptr || action == nullptr) return false;
    assignRetained(forcedTarget_, node);
    assignRetained(inner_, action);
    return true;
}

TargetedStep::~TargetedStep() {
    if (inner_) inner_->release();
    if (forcedTarget_) forcedTarget_->release();
}

// The copy shares the forced node but gets its own inner action.
ActionStep* TargetedStep::clone() const { return create(forcedTarget_, inner_->clone()); }

void TargetedStep::startWithTarget(SceneNode* target) {
    ActionStep::startWithTarget(target);
    inner_->startWithTarget(forcedTarget_);
}

void TargetedStep::step(float dt) { stepMicros(toMicros(dt)); }

std::int64_t TargetedStep::stepMicros(std::int64_t micros) {
    // Holds a reference through the inner call, because getTarget is still read after it.
    RefPtr<TargetedStep> self(this);
    std::int64_t left = inner_->stepMicros(micros);
    // Without a target after the inner call, the leftover time is dropped.
    return getTarget() == nullptr ? 0 : left;
}

bool TargetedStep::isDone() const { return inner_->isDone(); }

void TargetedStep::stop() {
    if (inner_->getTarget() != nullptr) inner_->stop();
    ActionStep::stop();
}
