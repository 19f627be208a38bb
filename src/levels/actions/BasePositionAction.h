#pragma once
#include "levels/DependsOnPosition.h"
#include "levels/actions/BaseAction.h"

// The base of the actions that name a character and a grid point: the
// point is "position" in the grid of the layer "layerIndex", or in the
// level's grid when that is absent or negative.
class BasePositionAction : public BaseAction, public DependsOnPosition {
public:
    // A "position" with fewer than two numbers raises json::invalid_index.
    BaseAction* initWithStringError(const json::value& data) override;
    // False for an action read without a "position".
    virtual bool hasPoint();
};
