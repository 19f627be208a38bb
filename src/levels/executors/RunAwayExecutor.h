#pragma once
#include "levels/executors/BaseActionExecutor.h"

// The named character steps one cell diagonally into its layer, then moves to the
// action's point, playing "magic" on the way.
class RunAwayExecutor : public BaseActionExecutor {
public:
    static RunAwayExecutor* create() { return makeAutoreleased<RunAwayExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
