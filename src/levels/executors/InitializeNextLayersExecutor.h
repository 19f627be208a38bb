#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Initialises the walking layers after the hero's, up to the next board.
class InitializeNextLayersExecutor : public BaseActionExecutor {
public:
    static InitializeNextLayersExecutor* create() { return makeAutoreleased<InitializeNextLayersExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
