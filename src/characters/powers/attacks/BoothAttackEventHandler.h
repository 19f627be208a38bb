#pragma once
#include "characters/events/BaseEventHandler.h"
#include "characters/powers/attacks/AttackPower.h"

// DJBooth's laser show: within 1.5 cells on the hero's row after a move,
// it slides next to the hero, turns mad, slides back and loops "attack"
// from 0.9 s; the hero pulls a face and is burnt (kBurnt) at 1.0 s and
// vanishes at 2.0 s, when the show stops.
class BoothAttackEventHandler : public AttackPower<BaseEventHandler> {
public:
    static BoothAttackEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;

    bool init() override;
};
