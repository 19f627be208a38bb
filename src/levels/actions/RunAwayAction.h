#pragma once
#include "levels/actions/BasePositionAction.h"

// "RunAway": the named character steps aside and then moves to the point.
class RunAwayAction : public BasePositionAction {
public:
    static RunAwayAction* create() { return makeAutoreleased<RunAwayAction>(); }
};
