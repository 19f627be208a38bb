#pragma once
#include "characters/powers/attacks/AttackPower.h"
#include "characters/powers/attacks/BaseAttackEventHandler.h"

// Razurozad blows itself up: less than 0.8 cell from the hero on his row
// after a move (or on kExplodeNow), it explodes, the hero is burnt (kBurnt)
// 0.5 s after the start, and at 0.7 s Razurozad is destroyed (kSelfDestroyed
// on itself) for its reincarnation to bring it back.
class ExplosionEventHandler : public AttackPower<BaseAttackEventHandler> {
public:
    static ExplosionEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;

    bool init() override;
};
