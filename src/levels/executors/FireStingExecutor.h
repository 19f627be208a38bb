#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Stings the nearest living enemy above the hero (kFireSting); enemies at the hero's
// height or below are passed over.
class FireStingExecutor : public BaseActionExecutor {
public:
    static FireStingExecutor* create() { return makeAutoreleased<FireStingExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
