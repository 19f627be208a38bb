#pragma once
#include "levels/evaluators/BasePositionEvaluator.h"

// Holds when the character's cell is at least the target in column and row.
class MinPositionEvaluator : public BasePositionEvaluator {
public:
    static MinPositionEvaluator* create() { return makeAutoreleased<MinPositionEvaluator>(); }

protected:
    bool isWithinLimit(const PointF& cell, const PointF& target) const override {
        return cell.x >= target.x && cell.y >= target.y;
    }
};
