#pragma once
#include "characters/powers/MoveEventHandler.h"

// When the character opposite the hero throws branches (kBranchesThrown
// raised on it), the thrower halts and the hero is made a victim; nothing
// frees it again, and nothing in the game raises the event.
class ThrowBranchesByOpponentEventHandler : public MoveEventHandler {
public:
    static ThrowBranchesByOpponentEventHandler* create();

    bool init() override;
    void applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext* context) override;
};
