#pragma once
#include "levels/executors/BaseActionExecutor.h"

// 1 s later, shows the board's prompt for the level's equations; then reports.
class PromptVisibleExecutor : public BaseActionExecutor {
public:
    static PromptVisibleExecutor* create() { return makeAutoreleased<PromptVisibleExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
