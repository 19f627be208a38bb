#pragma once
#include "characters/events/BaseEventHandler.h"

// Vidavir's land flip: after a step of either Vidavir or the hero (or on
// kFlipLandNow), when the hero stands directly above or below the living
// Vidavir and is under no other power, both halt, Vidavir hops, and the
// hero's land row turns over with the hero on it; the hero falls off the
// screen spinning and is defeated (kDied), and the row turns back upright.
class FlipLandEventHandler : public BaseEventHandler {
public:
    static FlipLandEventHandler* create();

    virtual void applyPowerWithContext(TessavonEvent* event, EventContext* context);
    // [event, context].
    virtual void flipLand(RefCounted* array);

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    void applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext* context) override;
};
