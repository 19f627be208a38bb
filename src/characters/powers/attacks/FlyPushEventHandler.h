#pragma once
#include "characters/powers/attacks/AttackPower.h"
#include "characters/powers/attacks/BaseAttackEventHandler.h"

// DarkFly's push. After a move of either side, or a step of its own, with
// the hero less than 0.8 cell away on its row: the hero halts and is pushed
// at once (kPunchedFromLeft when he stood right of the fly, else kPunched),
// the impact icon flashes beside him and the thud plays twice. The push does
// not mark the hero as a victim; his punched reaction does.
class FlyPushEventHandler : public AttackPower<BaseAttackEventHandler> {
public:
    static FlyPushEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;
    // [event copy aimed at the monster, context, BoxedInteger side].
    virtual void raiseOnPushedEventOnOpponent(RefArray* array);

    bool init() override;
    void applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext* context) override;
};
