#pragma once
#include "characters/events/BaseEventHandler.h"

// Gecko's zap: the shock's script within 1.5 cells (or on kTargetInReach),
// with both facing each other; the hero is burnt (kBurnt) 0.5 s after the
// start and both turn back 1.0 s later.
class ZapEventHandler : public BaseEventHandler {
public:
    static ZapEventHandler* create();

    virtual void applyPowerContext(TessavonEvent* event, EventContext* context);

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    void applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext* context) override;
};
