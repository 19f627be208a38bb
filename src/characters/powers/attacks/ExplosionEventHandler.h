#pragma once
#include "characters/powers/attacks/BaseAttackEventHandler.h"

// Razurozad blows itself up: less than 0.8 cell from the hero on his row
// after a move (or on kExplodeNow), it explodes, the hero is burnt (kBurnt)
// 0.5 s after the start, and at 0.7 s Razurozad is destroyed (kSelfDestroyed
// on itself) for its reincarnation to bring it back.
class ExplosionEventHandler : public BaseAttackEventHandler {
public:
    static ExplosionEventHandler* create();

    virtual void applyPowerContext(TessavonEvent* event, EventContext* context);

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    void applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext* context) override;
};
