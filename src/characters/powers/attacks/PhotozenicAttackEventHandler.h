#pragma once
#include "characters/powers/attacks/BossSwimEventHandler.h"

// Photozenic's swim and strike: it swims to 0.6 rows beyond the last row; its
// first strike comes after 2 to 5 swims. The strike (10.0 s): it swims in at
// one side of the board, rises to above the hero's row, charges ("attack3")
// and 1 s later blasts: the hero's row falls at once and, on a designed
// level, the level's background flashes twice; then it swims away.
class PhotozenicAttackEventHandler : public BossSwimEventHandler {
public:
    static constexpr int kLevelBackgroundTag = 90909081;

    static PhotozenicAttackEventHandler* create();

    PhotozenicAttackEventHandler();

    void attackOpponentWithEvent(EventContext* context, TessavonEvent* event) override;

private:
    // The background layer of the designed level the boss stands in, if any,
    // fades out and in twice.
    void flashLevelBackground();
};
