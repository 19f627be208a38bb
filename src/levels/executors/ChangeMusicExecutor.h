#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Switches the background music to the action's "music" (not looped).
class ChangeMusicExecutor : public BaseActionExecutor {
public:
    static ChangeMusicExecutor* create() { return makeAutoreleased<ChangeMusicExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
