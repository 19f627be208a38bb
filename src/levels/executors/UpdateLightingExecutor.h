#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Light effects on for the layer in view and its two neighbours, off for the others.
class UpdateLightingExecutor : public BaseActionExecutor {
public:
    static UpdateLightingExecutor* create() { return makeAutoreleased<UpdateLightingExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
