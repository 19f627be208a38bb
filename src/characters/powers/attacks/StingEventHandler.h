#pragma once
#include "characters/events/BaseEventHandler.h"
#include "characters/powers/attacks/AttackPower.h"

// Rivuzidi's sting: after a move of either side with the hero in its very
// cell (or on kStingNow on it), it rises, swoops over the hero and comes
// down on him: the hero is stung (kStung) 1.0 s after the start and the
// monster is back where it started 1.0 s later.
class StingEventHandler : public AttackPower<BaseEventHandler> {
public:
    static StingEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;

    bool init() override;
};
