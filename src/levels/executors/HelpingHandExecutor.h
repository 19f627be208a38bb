#pragma once
#include "levels/executors/BaseActionExecutor.h"

// A blinking hand under the candy (the data) until the candy's add-ons go.
class HelpingHandExecutor : public BaseActionExecutor {
public:
    static HelpingHandExecutor* create() { return makeAutoreleased<HelpingHandExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
