/*
 * Adds no state of its own, since the index arrives with the rule on each run; one instance can
 * serve different layers.
 */
#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Initialises the layer of the action's "index".
class InitializeLayerExecutor : public BaseActionExecutor {
public:
    static InitializeLayerExecutor* create() { return makeAutoreleased<InitializeLayerExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
