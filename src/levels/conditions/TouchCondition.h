#pragma once
#include "levels/conditions/BaseCondition.h"

// Holds for every tap on the level (kTouchBegan), on the land or off it.
class TouchCondition : public BaseCondition {
public:
    static TouchCondition* create() { return makeAutoreleased<TouchCondition>(); }

    void onPostInitialize() override;
};
