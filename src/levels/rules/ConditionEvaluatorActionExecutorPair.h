#pragma once
#include "app/TessavonEnum.h"
#include "engine/RefCounted.h"

class ActionExecutor;
class ConditionActionPair;
class ConditionEvaluationResponse;
class ConditionEvaluator;
class GameScene;

// One rule at run time: its evaluator and executor (either may be absent)
// with the rule record. Without an evaluator the rule never holds; without
// an executor its successes run nothing.
class ConditionEvaluatorActionExecutorPair : public RefCounted {
public:
    static ConditionEvaluatorActionExecutorPair* create() {
        return makeAutoreleased<ConditionEvaluatorActionExecutorPair>();
    }

    ConditionEvaluatorActionExecutorPair() = default;
    ~ConditionEvaluatorActionExecutorPair() override;

    // The plain setters only store: the caller keeps what it sets alive.
    virtual ConditionEvaluator* getEvaluator() const { return evaluator_; }
    virtual void setEvaluator(ConditionEvaluator* evaluator) { evaluator_ = evaluator; }
    virtual ActionExecutor* getExecutor() const { return executor_; }
    virtual void setExecutor(ActionExecutor* executor) { executor_ = executor; }
    virtual ConditionActionPair* getConditionActionPair() const { return conditionActionPair_; }
    virtual void setConditionActionPair(ConditionActionPair* rule) { conditionActionPair_ = rule; }
    // Stores the three and retains each one present until destruction.
    virtual ConditionEvaluatorActionExecutorPair* initWithEvaluatorWithExecutorWithConditionActionPair(
        ConditionEvaluator* evaluator, ActionExecutor* executor, ConditionActionPair* rule);
    virtual ConditionEvaluationResponse* isConditionMetForWithSceneWithData(GameEventType event, GameScene* scene,
                                                                           RefCounted* data);
    virtual void executeActionForWithSceneWithDataWithEvaluationResponse(GameEventType event, GameScene* scene,
                                                                         RefCounted* data,
                                                                         ConditionEvaluationResponse* response);
    virtual void terminateIfConditionMetForWithSceneWithData(GameEventType event, GameScene* scene, RefCounted* data);
    virtual void startIfConditionMetForWithSceneWithData(GameEventType event, GameScene* scene, RefCounted* data);
    virtual void stopIfConditionMetForWithSceneWithData(GameEventType event, GameScene* scene, RefCounted* data);
    virtual bool init() { return true; }

private:
    ConditionEvaluator* evaluator_ = nullptr;
    ActionExecutor* executor_ = nullptr;
    ConditionActionPair* conditionActionPair_ = nullptr;
    // What initWith... retained; the interfaces are reached through them.
    RefPtr<RefCounted> keptEvaluator_;
    RefPtr<RefCounted> keptExecutor_;
    RefPtr<RefCounted> keptRule_;
};
