/*
 * Adds no state of its own; create hands out an autoreleased instance, so a caller that keeps one
 * must hold a reference.
 */
#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Takes the board's power-up candy away.
class RemovePowerUpExecutor : public BaseActionExecutor {
public:
    static RemovePowerUpExecutor* create() { return makeAutoreleased<RemovePowerUpExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
