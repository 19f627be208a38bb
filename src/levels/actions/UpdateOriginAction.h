#pragma once
#include "levels/actions/BasePositionAction.h"

// "UpdateOrigin": moves the hero's origin into a newly reached layer; the point is not used.
class UpdateOriginAction : public BasePositionAction {
public:
    static UpdateOriginAction* create() { return makeAutoreleased<UpdateOriginAction>(); }
};
