/*
 * Answers each call that reaches it with a new successful response, without reading the event,
 * scene, data or rule.
 */
#include "levels/evaluators/OnEventEvaluator.h"

#include "levels/rules/BaseConditionEvaluationResponse.h"

BaseConditionEvaluationResponse* OnEventEvaluator::actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
    GameEventType /*event*/, GameScene* /*scene*/, RefCounted* /*data*/, ConditionActionPair* /*rule*/) {
    BaseConditionEvaluationResponse* response = BaseConditionEvaluationResponse::create();
    response->setIsSuccess(true);
    return response;
}
