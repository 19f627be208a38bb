#pragma once
#include "characters/events/BaseEventHandler.h"
#include "characters/powers/attacks/AttackPower.h"

// Platos's tail sting: after a move of either side with the visible Platos
// less than 1.5 cells from the hero on his row (read from node positions),
// both face each other, Platos darts to half a cell from the hero, stings
// him (kStung) 0.2 s after the start and darts back 1.0 s later.
class TailStingEventHandler : public AttackPower<BaseEventHandler> {
public:
    static TailStingEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;

    bool init() override;
};
