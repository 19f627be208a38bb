#pragma once
#include "characters/events/BaseEventHandler.h"

// Plays a monster's health-change animation for the life status a
// kLifeStatusChanged carries (a BoxedInteger), then raises
// kHealthChangeShown on it, and kDeathShown after it for the fatal status.
// Events raised on the other character are not answered.
class HealthChangeEventHandler : public BaseEventHandler {
public:
    static HealthChangeEventHandler* create();

    // [event, context] once the animation has played.
    virtual void onAnimationComplete(RefCounted* array);

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
};
