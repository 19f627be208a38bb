#pragma once
#include "characters/powers/attacks/AttackPower.h"
#include "characters/powers/attacks/BaseAttackEventHandler.h"

// Snagon's fireball: within 1.5 cells on the hero's row after a move, the
// board's own Snagon turns away from the hero and breathes fire at 0.3 s;
// the hero is burnt (kBurnt) at 1.0 s. Neither turns back.
class BurnOpponentEventHandler : public AttackPower<BaseAttackEventHandler> {
public:
    static BurnOpponentEventHandler* create();

    void applyPowerContext(TessavonEvent* event, EventContext* context) override;

    bool init() override;
};
