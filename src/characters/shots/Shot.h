#pragma once
#include "engine/Geometry.h"

class ActionStep;

// A fired candy picture and the strength of its hit, dealt out among the
// enemies it reaches. The flight is the caller's action.
class Shot {
public:
    virtual ~Shot() = default;

    virtual int getImpactCaused() = 0;
    virtual void setImpactCaused(int impact) = 0;
    virtual void setPosition(const PointF& position) = 0;
    virtual ActionStep* runAction(ActionStep* action) = 0;
};
