#pragma once
#include "levels/actions/BasePositionAction.h"

// "HighlightConsumable": the candy on the point swells every few seconds.
class HighlightConsumableAction : public BasePositionAction {
public:
    static HighlightConsumableAction* create() { return makeAutoreleased<HighlightConsumableAction>(); }
};
