#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Gives the board in play its equations; raises kGameInitialized.
class InitializeGameExecutor : public BaseActionExecutor {
public:
    static InitializeGameExecutor* create() { return makeAutoreleased<InitializeGameExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
