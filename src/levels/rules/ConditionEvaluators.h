#pragma once
#include "app/TessavonEnum.h"
#include "engine/RefArray.h"
#include "engine/RefCounted.h"

class ActionExecutor;
class ConditionActionPair;
class ConditionEvaluator;
class GameScene;

// The rules engine of one level. A pass takes every rule in order for one
// event: stop, start and terminate steps, the test, and the executor of a
// rule that holds; after the pass each success raises its follow-up event
// as a further pass with the same data, depth first. The engine is
// re-entrant: an executor that raises an event runs a nested pass at once.
// Passes nest at most kMaxPassDepth deep; a deeper one is logged and dropped,
// so rules that keep raising each other's events end.
class ConditionEvaluators : public RefCounted {
public:
    static constexpr int kMaxPassDepth = 32;

    static ConditionEvaluators* create() { return makeAutoreleased<ConditionEvaluators>(); }

    ConditionEvaluators() = default;
    ~ConditionEvaluators() override = default;

    // ConditionEvaluatorActionExecutorPair records, in rule order.
    virtual RefArray* getEvaluatorExecutorPairs() const { return evaluatorExecutorPairs_.get(); }
    virtual void setEvaluatorExecutorPairs(RefArray* pairs) { evaluatorExecutorPairs_.reset(pairs); }
    // Makes every rule's condition, action, evaluator and executor by name; a
    // rule key of the wrong kind raises the JSON type error. Null gives an
    // engine without rules.
    virtual ConditionEvaluators* initWithConditionActionPairs(RefArray* rules);
    virtual void executeActionsOnWithSceneWithData(GameEventType event, GameScene* scene, RefCounted* data);
    virtual bool init() { return true; }
    virtual ActionExecutor* buildActionFor(ConditionActionPair* rule);
    virtual ConditionEvaluator* buildEvaluatorFor(ConditionActionPair* rule);

private:
    RefPtr<RefArray> evaluatorExecutorPairs_;
    int passDepth_ = 0;
};
