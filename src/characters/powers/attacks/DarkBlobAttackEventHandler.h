#pragma once
#include "characters/events/BaseEventHandler.h"
#include "characters/powers/attacks/AttackPower.h"

// DarkBlob swallows the hero: the visible board's own DarkBlob less than
// 1.5 cells from the hero on his row (read from node positions) after a
// move sucks him in ("attack2"); he is defeated (kDied) 4.5 s after the
// start, and DarkBlob is reset at 5.5 s. It is attacking for the whole
// swallow.
class DarkBlobAttackEventHandler : public AttackPower<BaseEventHandler> {
public:
    static DarkBlobAttackEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;

    bool init() override;
};
