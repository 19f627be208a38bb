#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Takes the lava away from the level node.
class RemoveLavaExecutor : public BaseActionExecutor {
public:
    static RemoveLavaExecutor* create() { return makeAutoreleased<RemoveLavaExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
