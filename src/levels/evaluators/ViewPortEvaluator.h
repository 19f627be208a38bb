#pragma once
#include "levels/evaluators/BaseConditionEvaluator.h"

// Holds on each test while the learner is not dragging the view: the
// response carries the followed character's position and direction and the
// time step (a BoxedDouble datum, else 1/60 s).
class ViewPortEvaluator : public BaseConditionEvaluator {
public:
    static ViewPortEvaluator* create() { return makeAutoreleased<ViewPortEvaluator>(); }

    BaseConditionEvaluationResponse* actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
        GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule) override;
};
