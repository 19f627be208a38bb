#pragma once
#include "characters/powers/MoveEventHandler.h"

// The hero, hypnotised (kHypnotised), rises, shakes, rolls its eyes and sinks
// back, then is defeated (kDied) 3.9 s after the event; its idle animations
// keep running. The hypnotist's own animations are reset at the end.
class HypnotisedByOpponentEventHandler : public MoveEventHandler {
public:
    static HypnotisedByOpponentEventHandler* create();

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
};
