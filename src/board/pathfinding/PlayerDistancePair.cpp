/*
 * Fills the pair and keeps its character alive by retaining it until it is replaced or the pair is
 * destroyed.
 */
#include "board/pathfinding/PlayerDistancePair.h"

#include "characters/SkeletonCharacter.h"

PlayerDistancePair* PlayerDistancePair::create() { return makeAutoreleased<PlayerDistancePair>(); }

PlayerDistancePair::~PlayerDistancePair() {
    if (player_) player_->release();
}

void PlayerDistancePair::setPlayer(SkeletonCharacter* player) { assignRetained(player_, player); }

PlayerDistancePair* PlayerDistancePair::initWithPlayerWithGridPositionWithDistanceAndScreenIndex(
    SkeletonCharacter* player, const PointF& position, float distance, int screenIndex) {
    // Goes through the setter so that a pair initialised again also lets go of its former
    // character.
    setPlayer(player);
    position_ = position;
    distance_ = distance;
    screenIndex_ = screenIndex;
    return this;
}
