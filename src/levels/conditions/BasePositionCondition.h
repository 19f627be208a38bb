#pragma once
#include "levels/DependsOnPosition.h"
#include "levels/conditions/BaseCondition.h"

// The base of the min- and max-position conditions: a character, a grid
// position ("position", two numbers) and the layer whose grid it is given in
// ("layerIndex", -1 when absent). Tested on kPositionChanged.
class BasePositionCondition : public BaseCondition, public DependsOnPosition {
public:
    void onPostInitialize() override;
    // A "position" with fewer than two entries raises json::invalid_index.
    BaseCondition* initWithStringError(const json::value& data) override;
};
