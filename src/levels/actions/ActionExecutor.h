#pragma once
#include "app/TessavonEnum.h"

class ConditionActionPair;
class ConditionEvaluationResponse;
class GameScene;
class RefCounted;

// What a rule does when its condition holds, as the rules engine sees it.
// Event, data and response are those of the pass in which it held; an
// executor that raises an event through the scene starts a nested pass
// before `execute` returns.
class ActionExecutor {
public:
    virtual void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                         ConditionEvaluationResponse* response) = 0;

    virtual ~ActionExecutor() = default;
};
