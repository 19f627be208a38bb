#pragma once
#include "characters/powers/attacks/BaseAttackEventHandler.h"

class RefVec2;

// DarkFly's sting launcher: when the fly ends a move (or on kFireSting on
// it) on a row above the hero's, it flutters its wings and launches a
// DarkFlySting from where it stands towards a cell six rows further down;
// the sting's own shock does the rest on its way. The launcher answers only
// its own character's events.
class FlyStingEventHandler : public BaseAttackEventHandler {
public:
    static FlyStingEventHandler* create();

    virtual void applyPowerContext(TessavonEvent* event, EventContext* context);
    // Six rows beyond the monster's cell: three times in four a random column
    // offset of -2 .. 2, else up to two columns towards the hero.
    virtual RefVec2* computeFinalStingPositionWithBadPositionWithGoodPosition(const PointF& monsterCell,
                                                                              const PointF& heroCell);

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
};
