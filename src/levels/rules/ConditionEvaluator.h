#pragma once
#include "app/TessavonEnum.h"

class ConditionActionPair;
class ConditionEvaluationResponse;
class GameScene;
class RefCounted;

// The run-time side of a rule's condition: it keeps the rule's state and
// tests the condition for one event of a pass.
class ConditionEvaluator {
public:
    // An autoreleased response; a success when the condition held.
    virtual ConditionEvaluationResponse* isConditionMetForWithSceneWithDataWithConditionActionPair(
        GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule) = 0;
    virtual void startIfConditionMetForWithSceneWithDataWithConditionActionPair(GameEventType event, GameScene* scene,
                                                                                RefCounted* data,
                                                                                ConditionActionPair* rule) = 0;
    virtual void stopIfConditionMetForWithSceneWithDataWithConditionActionPair(GameEventType event, GameScene* scene,
                                                                               RefCounted* data,
                                                                               ConditionActionPair* rule) = 0;
    virtual void terminateIfConditionMetForWithSceneWithDataWithConditionActionPair(GameEventType event,
                                                                                    GameScene* scene,
                                                                                    RefCounted* data,
                                                                                    ConditionActionPair* rule) = 0;

    virtual ~ConditionEvaluator() = default;
};
