#pragma once
#include "levels/executors/BaseActionExecutor.h"

// When the hero has walked into a later layer than its origin's, moves its origin there:
// a board's first cell, or the hero's own cell on a walking layer.
class UpdateOriginExecutor : public BaseActionExecutor {
public:
    static UpdateOriginExecutor* create() { return makeAutoreleased<UpdateOriginExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
