#pragma once
#include "engine/Geometry.h"
#include "levels/evaluators/BaseConditionEvaluator.h"

// Holds when the character stands elsewhere than at the last test (the
// first test compares with (0, 0)); the response carries its position and
// direction and t = 1/60.
class PositionChangedEvaluator : public BaseConditionEvaluator {
public:
    static PositionChangedEvaluator* create() { return makeAutoreleased<PositionChangedEvaluator>(); }

    virtual PointF getLastPosition() const { return lastPosition_; }
    BaseConditionEvaluationResponse* actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
        GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule) override;

private:
    PointF lastPosition_;
};
