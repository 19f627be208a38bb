#pragma once
#include "characters/powers/attacks/AttackPower.h"
#include "characters/powers/attacks/BaseAttackEventHandler.h"

// Hypno's hypnosis: after a step of either side within 1.5 cells on the
// hero's row (or on kHypnotiseNow), Hypno halts and waves its hands in two
// loops, and the hero is hypnotised (kHypnotised) at once. There is no
// script: the hero's reaction ends the loops.
class HypnotiseEventHandler : public AttackPower<BaseAttackEventHandler> {
public:
    static HypnotiseEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;

    bool init() override;
};
