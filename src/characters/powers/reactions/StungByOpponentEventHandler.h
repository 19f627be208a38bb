#pragma once
#include "characters/powers/MoveEventHandler.h"

// The hero, stung (kStung), freezes frightened, rolls its eyes, is thrown one
// cell away from the bad character and 1 s later is defeated (kDied).
class StungByOpponentEventHandler : public MoveEventHandler {
public:
    static StungByOpponentEventHandler* create();

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
};
