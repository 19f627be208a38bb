#pragma once
#include "engine/Geometry.h"
#include "levels/evaluators/BaseConditionEvaluator.h"

// The test the min- and max-position evaluators share: the character's cell
// compared with the rule's target cell, on the rule's layer. The response
// carries the character's cell, direction None and t = 1/60 either way.
class BasePositionEvaluator : public BaseConditionEvaluator {
public:
    BaseConditionEvaluationResponse* actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
        GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule) override;

protected:
    // Whether the cell stands on the right side of the target.
    virtual bool isWithinLimit(const PointF& cell, const PointF& target) const = 0;
};
