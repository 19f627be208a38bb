#pragma once
#include "levels/conditions/BaseCondition.h"

// Tested every frame (kScheduleUpdate): the hero stands on a walking layer
// and the first layer up to its own with something left on it has living
// enemies but no correct candy.
class CannotProceedCondition : public BaseCondition {
public:
    static CannotProceedCondition* create() { return makeAutoreleased<CannotProceedCondition>(); }

    void onPostInitialize() override;
};
