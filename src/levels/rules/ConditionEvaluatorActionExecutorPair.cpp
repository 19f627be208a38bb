/*
 * Passes each step of a rules pass on to the rule's evaluator or executor, adding the rule record
 * those calls need. Absent parts are handled here, so `ConditionEvaluators` can call every pair
 * the same way. The calls go through plain interface pointers, while separate counted references
 * keep the objects alive.
 */
#include "levels/rules/ConditionEvaluatorActionExecutorPair.h"

#include "levels/actions/ActionExecutor.h"
#include "levels/rules/BaseConditionEvaluationResponse.h"
#include "levels/rules/ConditionActionPair.h"
#include "levels/rules/ConditionEvaluator.h"

// The kept references release their objects here; whatever came in through the plain setters is
// not released.
ConditionEvaluatorActionExecutorPair::~ConditionEvaluatorActionExecutorPair() = default;

ConditionEvaluatorActionExecutorPair*
ConditionEvaluatorActionExecutorPair::initWithEvaluatorWithExecutorWithConditionActionPair(
    ConditionEvaluator* evaluator, ActionExecutor* executor, ConditionActionPair* rule) {
    evaluator_ = evaluator;
    executor_ = executor;
    conditionActionPair_ = rule;
    // `ConditionEvaluator` has no reference count of its own, so the cast looks for the RefCounted
    // side of the same object. It gives null for a null evaluator or a class without that base,
    // and then nothing is retained.
    keptEvaluator_.reset(dynamic_cast<RefCounted*>(evaluator));
    keptExecutor_.reset(dynamic_cast<RefCounted*>(executor));
    keptRule_.reset(rule);
    return this;
}

ConditionEvaluationResponse* ConditionEvaluatorActionExecutorPair::isConditionMetForWithSceneWithData(
    GameEventType event, GameScene* scene, RefCounted* data) {
    // A fresh response is not a success, so the caller skips the executor and queues no follow-up
    // event for this rule.
    if (evaluator_ == nullptr) return BaseConditionEvaluationResponse::create();
    return evaluator_->isConditionMetForWithSceneWithDataWithConditionActionPair(event, scene, data,
                                                                                conditionActionPair_);
}

void ConditionEvaluatorActionExecutorPair::executeActionForWithSceneWithDataWithEvaluationResponse(
    GameEventType event, GameScene* scene, RefCounted* data, ConditionEvaluationResponse* response) {
    // The response stays in use after this call: `ConditionEvaluators` reads its raise event once
    // the executor returns.
    if (executor_ != nullptr) executor_->execute(event, scene, data, conditionActionPair_, response);
}

void ConditionEvaluatorActionExecutorPair::terminateIfConditionMetForWithSceneWithData(GameEventType event,
                                                                                     GameScene* scene,
                                                                                     RefCounted* data) {
    if (evaluator_ != nullptr)
        evaluator_->terminateIfConditionMetForWithSceneWithDataWithConditionActionPair(event, scene, data,
                                                                                      conditionActionPair_);
}

void ConditionEvaluatorActionExecutorPair::startIfConditionMetForWithSceneWithData(GameEventType event,
                                                                                 GameScene* scene,
                                                                                 RefCounted* data) {
    if (evaluator_ != nullptr)
        evaluator_->startIfConditionMetForWithSceneWithDataWithConditionActionPair(event, scene, data,
                                                                                  conditionActionPair_);
}

void ConditionEvaluatorActionExecutorPair::stopIfConditionMetForWithSceneWithData(GameEventType event,
                                                                                GameScene* scene,
                                                                                RefCounted* data) {
    // A pass calls stop before start, so for an event that is both, the evaluator gets the start
    // call second.
    if (evaluator_ != nullptr)
        evaluator_->stopIfConditionMetForWithSceneWithDataWithConditionActionPair(event, scene, data,
                                                                                 conditionActionPair_);
}
