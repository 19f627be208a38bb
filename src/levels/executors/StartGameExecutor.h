/*
 * An executor without fields of its own, so nothing carries over from one run to the next.
 */
#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Starts the board in play; raises kGameStarted.
class StartGameExecutor : public BaseActionExecutor {
public:
    static StartGameExecutor* create() { return makeAutoreleased<StartGameExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
