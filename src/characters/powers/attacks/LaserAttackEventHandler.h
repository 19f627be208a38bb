#pragma once
#include "characters/powers/attacks/AttackPower.h"
#include "characters/powers/attacks/BaseAttackEventHandler.h"

// FireFly's laser: after any single step of either side with the hero less
// than 0.8 cell away on its row (so in the middle of a walk too), the board's
// own FireFly backs away and rises, fires at 0.8 s (kBurnt on the hero) and
// is back at 2.0 s; it is attacking for the whole script.
class LaserAttackEventHandler : public AttackPower<BaseAttackEventHandler> {
public:
    static LaserAttackEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;

    bool init() override;
};
