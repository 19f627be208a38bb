#pragma once
#include "levels/evaluators/BaseConditionEvaluator.h"

// Holds for a tap whose data is its point (a RefVec2 in screen
// coordinates): the response carries the tapped level cell and whether it
// lies on land.
class TouchEvaluator : public BaseConditionEvaluator {
public:
    static TouchEvaluator* create() { return makeAutoreleased<TouchEvaluator>(); }

    BaseConditionEvaluationResponse* actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
        GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule) override;
};
