#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Finds the layer under the hero and changes nothing: the background keeps its light.
class BackgroundLightChangeExecutor : public BaseActionExecutor {
public:
    static BackgroundLightChangeExecutor* create() { return makeAutoreleased<BackgroundLightChangeExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
