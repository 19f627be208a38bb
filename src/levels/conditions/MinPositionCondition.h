#pragma once
#include "levels/conditions/BasePositionCondition.h"

// Tested by MinPositionEvaluator: the character's cell is at least the
// position in both column and row, on the layer "layerIndex".
class MinPositionCondition : public BasePositionCondition {
public:
    static MinPositionCondition* create() { return makeAutoreleased<MinPositionCondition>(); }
};
