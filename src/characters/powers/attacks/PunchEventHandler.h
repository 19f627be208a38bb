#pragma once
#include "characters/powers/attacks/AttackPower.h"
#include "characters/powers/attacks/BaseAttackEventHandler.h"

// Dozorevu's punch. After a move of either side (or on kPunchRequested on
// Dozorevu itself) with the hero less than 0.8 cell away on its row, the
// hero halts, Dozorevu finishes its step and swings ("attack"), the hero is
// knocked away and up; the impact shows where the hero is when the swing's
// animation event 26 lands, and 1.0 s after the start the hero is punched:
// kPunchedFromLeft when he stood right of Dozorevu, else kPunched.
class PunchEventHandler : public AttackPower<BaseAttackEventHandler> {
public:
    static constexpr int kPunchLandsEvent = 26;

    static PunchEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;
    // [event copy aimed at the monster, context, BoxedInteger side].
    virtual void raiseOnPunchLanded(RefCounted* array);
    virtual void raiseOnPunchedEventOnOpponent(RefCounted* array);

    bool init() override;
    void applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext* context) override;
};
