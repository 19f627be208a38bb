#pragma once
#include "characters/powers/attacks/AttackPower.h"
#include "characters/powers/attacks/BaseAttackEventHandler.h"

// Pyromancer's fire storm: within 1.5 cells on the hero's row after a move
// (or on kPyroAttackNow), it steps to one cell beside the hero on its own
// side, casts ("attack", then the robe loop), burns the hero (kBurnt)
// 1.2 s after the start and is back at its place at 2.4 s. The hero stays
// turned as the attack turned him.
class PyroAttackEventHandler : public AttackPower<BaseAttackEventHandler> {
public:
    static PyroAttackEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;

    bool init() override;
};
