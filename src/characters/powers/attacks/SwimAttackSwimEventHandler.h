#pragma once
#include "characters/powers/attacks/BossSwimEventHandler.h"

// FireBoss's swim and strike: it swims to 1.5 rows beyond the last row; its
// first strike comes after 2 or 3 swims. The strike (7.0 s): it swims in at
// one side of the board, rises to the hero's row, tilts by 45 degrees (none
// for a hero on row 0; the other way on the right side), whips ("attack")
// and the hero's row falls 0.75 s later, then it turns back and swims away.
class SwimAttackSwimEventHandler : public BossSwimEventHandler {
public:
    static SwimAttackSwimEventHandler* create();

    SwimAttackSwimEventHandler();

    void attackOpponentWithEvent(EventContext* context, TessavonEvent* event) override;
};
