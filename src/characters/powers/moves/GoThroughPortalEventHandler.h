#pragma once
#include "characters/powers/MoveEventHandler.h"

// The hero's trip through a pair of portals given in a kThroughPortal event
// ({"input": Portal, "output": Portal}): it steps into the input portal,
// fades and shrinks, reappears at the output portal and steps out one
// column to its right; 2.75 s later both portals go and the hero is free
// (kMoveEnded, kVictimStateReset). Nothing in the game raises the event.
class GoThroughPortalEventHandler : public MoveEventHandler {
public:
    static GoThroughPortalEventHandler* create();

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    virtual void resetVictimStatusWithContext(TessavonEvent* event, EventContext* context);
};
