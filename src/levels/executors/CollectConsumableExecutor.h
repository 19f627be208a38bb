#pragma once
#include "levels/executors/BaseActionExecutor.h"

// The eater of a PlayerConsumablePair eats its candy; then kFireShot when the candy can be
// fired, else kPowerUpAcquired, with the pair.
class CollectConsumableExecutor : public BaseActionExecutor {
public:
    static CollectConsumableExecutor* create() { return makeAutoreleased<CollectConsumableExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
