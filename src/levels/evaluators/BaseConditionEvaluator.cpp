/*
 * Keeps a rule's started and terminated flags and its success count, and uses them to gate the
 * test of each kind. A start event must have been accepted before a test can pass; a stop event
 * closes the gate until the next start, while termination closes it for good. A successful test
 * sets the event to raise, raises the count and terminates the rule once its limit is reached.
 */
#include "levels/evaluators/BaseConditionEvaluator.h"

#include "levels/conditions/BaseCondition.h"
#include "levels/rules/BaseConditionEvaluationResponse.h"
#include "levels/rules/ConditionActionPair.h"

bool BaseConditionEvaluator::hasExceededTimes(ConditionActionPair* rule) const {
    BaseCondition* condition = rule ? rule->getCondition() : nullptr;
    BoxedInteger* limit = condition ? condition->getTimes() : nullptr;
    // A missing limit or -1 means no limit. With a limit of 2 this is false at counts 0 and 1 and
    // true at 2.
    return limit != nullptr && limit->getValue() != -1 && times_ >= limit->getValue();
}

bool BaseConditionEvaluator::onIsConditionNotMetForPair(GameEventType event, ConditionActionPair* rule) {
    // Reads the rule without a null test, so callers must check it first, as isConditionMet does.
    return isTerminated_ || hasExceededTimes(rule) || !rule->isValidEvent(event) || !isStarted_;
}

BaseConditionEvaluationResponse* BaseConditionEvaluator::actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
    GameEventType /*event*/, GameScene* /*scene*/, RefCounted* /*data*/, ConditionActionPair* /*rule*/) {
    return BaseConditionEvaluationResponse::create();
}

void BaseConditionEvaluator::startIfConditionMetForWithSceneWithDataWithConditionActionPair(
    GameEventType event, GameScene* /*scene*/, RefCounted* /*data*/, ConditionActionPair* rule) {
    // Once started, the flag stays set whatever events follow, until a stop event clears it.
    if (!isTerminated_) isStarted_ = isStarted_ || rule->isStartEvent(event);
}

void BaseConditionEvaluator::stopIfConditionMetForWithSceneWithDataWithConditionActionPair(
    GameEventType event, GameScene* /*scene*/, RefCounted* /*data*/, ConditionActionPair* rule) {
    // Only the started flag is cleared; the count is kept, so a restarted rule goes on with the
    // times it has left.
    if (isStarted_) isStarted_ = !rule->isStopEvent(event);
}

void BaseConditionEvaluator::terminateIfConditionMetForWithSceneWithDataWithConditionActionPair(
    GameEventType event, GameScene* /*scene*/, RefCounted* /*data*/, ConditionActionPair* rule) {
    // A terminate event that arrives before the rule has started is ignored here.
    if (isStarted_) isTerminated_ = isTerminated_ || rule->isTerminateEvent(event);
}

ConditionEvaluationResponse* BaseConditionEvaluator::isConditionMetForWithSceneWithDataWithConditionActionPair(
    GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule) {
    if (rule == nullptr || onIsConditionNotMetForPair(event, rule)) return BaseConditionEvaluationResponse::create();
    BaseConditionEvaluationResponse* response =
        actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(event, scene, data, rule);
    // A failed test returns before the count changes, so only successes use up the limit; a null
    // response becomes a plain one, so the caller gets an object either way.
    if (response == nullptr || !response->getIsSuccess()) return response ? response : BaseConditionEvaluationResponse::create();
    response->setRaiseEvent(TessavonEnum::getSharedInstance()->stringToGameEventType(rule->getCondition()->getRaiseEvent()));
    ++times_;
    // Checked after counting, so with a limit of 1 the first success terminates the rule at once,
    // yet its response is still returned as a success.
    if (hasExceededTimes(rule)) isTerminated_ = true;
    return response;
}
