#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Puts a power-up candy on the board; raises kPowerUpAdded when one was put, else
// kPowerUpNotAdded, with the incoming data.
class SpawnPowerUpExecutor : public BaseActionExecutor {
public:
    static SpawnPowerUpExecutor* create() { return makeAutoreleased<SpawnPowerUpExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
