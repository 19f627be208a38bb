#pragma once
#include "levels/executors/BaseActionExecutor.h"

// 1 s later, destroys the layers before the one the hero stands on then.
class DestroyPreviousLayersExecutor : public BaseActionExecutor {
public:
    static DestroyPreviousLayersExecutor* create() { return makeAutoreleased<DestroyPreviousLayersExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
