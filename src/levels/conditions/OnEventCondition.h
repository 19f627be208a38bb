#pragma once
#include "levels/conditions/BaseCondition.h"

// Holds whenever the event named by "eventName" (or one of "gameEvents")
// reaches a started rule.
class OnEventCondition : public BaseCondition {
public:
    static OnEventCondition* create() { return makeAutoreleased<OnEventCondition>(); }

    void onPostInitialize() override;
};
