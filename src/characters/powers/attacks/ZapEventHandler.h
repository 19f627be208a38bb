#pragma once
#include "characters/events/BaseEventHandler.h"
#include "characters/powers/attacks/AttackPower.h"

// Gecko's zap: the shock's script within 1.5 cells (or on kTargetInReach),
// with both facing each other; the hero is burnt (kBurnt) 0.5 s after the
// start and both turn back 1.0 s later.
class ZapEventHandler : public AttackPower<BaseEventHandler> {
public:
    static ZapEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;

    bool init() override;
};
