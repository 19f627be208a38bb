#pragma once
#include "characters/events/BaseEventHandler.h"
#include "characters/powers/attacks/AttackPower.h"

// TikTok's shock, and the flying sting's: after a move with the hero less
// than 0.8 cell away on the monster's row, or on kTargetInReach wherever he
// stands, both halt; the monster plays "attack_4" and 0.5 s later the hero
// is stung (kStung) and plays "shock"; the monster idles again 1.0 s later.
class ShockEventHandler : public AttackPower<BaseEventHandler> {
public:
    static ShockEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;

    bool init() override;
};
