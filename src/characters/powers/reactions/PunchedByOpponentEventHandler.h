#pragma once
#include "characters/powers/MoveEventHandler.h"

// The hero, punched (kPunched or kPunchedFromLeft), freezes frightened and
// half a second later is stung (kStung on itself with the punch's data).
class PunchedByOpponentEventHandler : public MoveEventHandler {
public:
    static PunchedByOpponentEventHandler* create();

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
};
