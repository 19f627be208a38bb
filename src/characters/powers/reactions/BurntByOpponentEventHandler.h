#pragma once
#include "characters/powers/MoveEventHandler.h"

// The hero, burnt (kBurnt), is thrown one cell away from the bad character,
// vanishes, comes back at its origin and loses one life there, without a
// reincarnation. On a designed level whose cannot-proceed rule has fired the
// level rewinds instead.
class BurntByOpponentEventHandler : public MoveEventHandler {
public:
    static BurntByOpponentEventHandler* create();

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
};
