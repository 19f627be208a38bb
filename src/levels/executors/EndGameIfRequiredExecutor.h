#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Lets the board in play end its game when it is over.
class EndGameIfRequiredExecutor : public BaseActionExecutor {
public:
    static EndGameIfRequiredExecutor* create() { return makeAutoreleased<EndGameIfRequiredExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
