#pragma once
#include "levels/evaluators/BasePositionEvaluator.h"

// Holds when the character's cell is at most the target in column and row.
class MaxPositionEvaluator : public BasePositionEvaluator {
public:
    static MaxPositionEvaluator* create() { return makeAutoreleased<MaxPositionEvaluator>(); }

protected:
    bool isWithinLimit(const PointF& cell, const PointF& target) const override {
        return cell.x <= target.x && cell.y <= target.y;
    }
};
