#pragma once
#include "characters/powers/attacks/AttackPower.h"
#include "characters/powers/attacks/BaseAttackEventHandler.h"

// PartyFig's fart: within 1.5 cells on the hero's row after a move, the
// board's own PartyFig turns its back to the hero and lets go 0.3 s later;
// the hero pulls a face at 1.0 s, vanishes at 2.0 s, is stung (kStung) while
// hidden and shows again at once.
class FartAttackEventHandler : public AttackPower<BaseAttackEventHandler> {
public:
    static FartAttackEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;

    bool init() override;
};
