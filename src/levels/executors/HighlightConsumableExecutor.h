#pragma once
#include "levels/executors/BaseActionExecutor.h"

// The candy on the action's point swells every 6 s; reports with the candy.
class HighlightConsumableExecutor : public BaseActionExecutor {
public:
    static HighlightConsumableExecutor* create() { return makeAutoreleased<HighlightConsumableExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
