/*
 * Adds no state of its own and takes nothing from the rule in its execute, so one instance can
 * serve different rules.
 */
#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Replaces the board's candies with new ones.
class SpawnConsumableExecutor : public BaseActionExecutor {
public:
    static SpawnConsumableExecutor* create() { return makeAutoreleased<SpawnConsumableExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
