#pragma once
#include "characters/events/BaseEventHandler.h"
#include "characters/powers/attacks/AttackPower.h"

// Darkagon jumps on the hero: within 1.5 cells on his row after a move, it
// leaps onto the spot where the hero stood (0.3 s to 0.8 s), jumps back to
// the content point of the cell it started from (home at 1.4 s) while the
// hero is squashed (0.6 s) and defeated (kDied) at 2.6 s.
class SquashOpponentEventHandler : public AttackPower<BaseEventHandler> {
public:
    static SquashOpponentEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;

    bool init() override;
};
