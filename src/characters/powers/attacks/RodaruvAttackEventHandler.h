#pragma once
#include "characters/powers/attacks/AttackPower.h"
#include "characters/powers/attacks/BaseAttackEventHandler.h"

// Rodaruv's strike: within 1.5 cells on the hero's row after a move (or on
// kRodaruvAttackNow), both halt, Rodaruv turns to the hero and strikes
// ("player_attack"), and the hero is stung (kStung) at once; Rodaruv is
// reset 1.0 s later.
class RodaruvAttackEventHandler : public AttackPower<BaseAttackEventHandler> {
public:
    static RodaruvAttackEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;

    bool init() override;
};
