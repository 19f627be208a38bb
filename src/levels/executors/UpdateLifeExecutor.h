#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Refreshes the life indicators of the board in play.
class UpdateLifeExecutor : public BaseActionExecutor {
public:
    static UpdateLifeExecutor* create() { return makeAutoreleased<UpdateLifeExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
