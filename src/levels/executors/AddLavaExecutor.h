#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Lava on the board in play and its bad character away for 8 s.
class AddLavaExecutor : public BaseActionExecutor {
public:
    static AddLavaExecutor* create() { return makeAutoreleased<AddLavaExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
