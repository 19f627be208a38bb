/*
 * Builds an evaluator and executor pair for each rule and drives events through them. A pass runs
 * the pairs in order and collects the raise event of each success, then runs those events as
 * further passes. Executors may call back into the engine meanwhile, so nested and follow-up
 * passes share one depth counter.
 */
#include "levels/rules/ConditionEvaluators.h"

#include <vector>

#include "app/CLSLOG.h"
#include "levels/TessavonFactory.h"
#include "levels/actions/BaseAction.h"
#include "levels/conditions/BaseCondition.h"
#include "levels/rules/ConditionActionPair.h"
#include "levels/rules/ConditionEvaluationResponse.h"
#include "levels/rules/ConditionEvaluatorActionExecutorPair.h"

ConditionEvaluators* ConditionEvaluators::initWithConditionActionPairs(RefArray* rules) {
    // A fresh array replaces any earlier pairs; with null rules it stays empty and a pass finds
    // nothing to run.
    setEvaluatorExecutorPairs(RefArray::create());
    if (rules == nullptr) return this;
    for (RefCounted* entry : *rules) {
        auto* rule = dynamic_cast<ConditionActionPair*>(entry);
        if (rule == nullptr) continue;
        // Must come first: both build calls below use the condition and action it sets.
        rule->populateCorrectConditionAction();
        ConditionEvaluator* evaluator = buildEvaluatorFor(rule);
        // A name no executor has gives null (logged by the factory): the
        // rule's successes then run nothing.
        ActionExecutor* executor = buildActionFor(rule);
        evaluatorExecutorPairs_->append(ConditionEvaluatorActionExecutorPair::create()
                                            ->initWithEvaluatorWithExecutorWithConditionActionPair(evaluator, executor,
                                                                                                   rule));
    }
    return this;
}

ActionExecutor* ConditionEvaluators::buildActionFor(ConditionActionPair* rule) {
    return TessavonFactory::createActionExecutorInstance(rule->getAction()->buildExecutorName());
}

ConditionEvaluator* ConditionEvaluators::buildEvaluatorFor(ConditionActionPair* rule) {
    return TessavonFactory::createConditionEvaluatorInstance(rule->getCondition()->buildEvaluatorName());
}

void ConditionEvaluators::executeActionsOnWithSceneWithData(GameEventType event, GameScene* scene, RefCounted* data) {
    if (!evaluatorExecutorPairs_) return;
    // The outermost pass enters at depth 0, so 32 passes can be open at once and a 33rd is
    // dropped.
    if (passDepth_ >= kMaxPassDepth) {
        CLSLOG("Level rules: event %d dropped, passes nested %d deep", static_cast<int>(event), passDepth_);
        return;
    }
    // An executor may end the level (and release this engine) during the pass.
    RefPtr<ConditionEvaluators> keepAlive(this);
    RefPtr<RefCounted> keepData(data);
    ++passDepth_;
    std::vector<GameEventType> followUps;
    for (RefCounted* entry : *evaluatorExecutorPairs_) {
        auto* pair = static_cast<ConditionEvaluatorActionExecutorPair*>(entry);
        // These three steps come before the test, so it sees the state they leave for this same
        // event.
        pair->stopIfConditionMetForWithSceneWithData(event, scene, data);
        pair->startIfConditionMetForWithSceneWithData(event, scene, data);
        pair->terminateIfConditionMetForWithSceneWithData(event, scene, data);
        ConditionEvaluationResponse* response = pair->isConditionMetForWithSceneWithData(event, scene, data);
        if (response != nullptr && response->getIsSuccess()) {
            // Held across the executor call because the raise event is read from it afterwards.
            RefPtr<RefCounted> keepResponse(dynamic_cast<RefCounted*>(response));
            pair->executeActionForWithSceneWithDataWithEvaluationResponse(event, scene, data, response);
            followUps.push_back(response->getRaiseEvent());
        }
    }
    // With follow-ups A and B, A's pass and everything it raises finish before B starts. The depth
    // drops only after this loop, so follow-ups count as nested.
    for (GameEventType followUp : followUps) executeActionsOnWithSceneWithData(followUp, scene, data);
    --passDepth_;
}
