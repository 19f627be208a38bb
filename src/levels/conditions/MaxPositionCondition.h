#pragma once
#include "levels/conditions/BasePositionCondition.h"

// Tested by MaxPositionEvaluator: the character's cell is at most the
// position in both column and row, on the layer "layerIndex".
class MaxPositionCondition : public BasePositionCondition {
public:
    static MaxPositionCondition* create() { return makeAutoreleased<MaxPositionCondition>(); }
};
