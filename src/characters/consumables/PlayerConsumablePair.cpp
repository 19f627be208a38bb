/*
 * Keeps an eater and its consumable together as one object that can be handed on. Both are
 * retained, so they stay alive as long as the pair does, and onConsume() brings them together.
 */
#include "characters/consumables/PlayerConsumablePair.h"

#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"

PlayerConsumablePair* PlayerConsumablePair::create() { return makeAutoreleased<PlayerConsumablePair>(); }

PlayerConsumablePair::~PlayerConsumablePair() {
    if (player_) player_->release();
    if (consumable_) consumable_->release();
}

PlayerConsumablePair* PlayerConsumablePair::initWithPlayerWithConsumable(SkeletonCharacter* player,
                                                                         BaseConsumable* consumable) {
    setPlayer(player);
    setConsumable(consumable);
    return this;
}

void PlayerConsumablePair::setPlayer(SkeletonCharacter* player) { assignRetained(player_, player); }
void PlayerConsumablePair::setConsumable(BaseConsumable* consumable) { assignRetained(consumable_, consumable); }

// Does nothing while either half is missing. Both stay set afterwards, so a further call passes
// the player to the consumable again.
void PlayerConsumablePair::onConsume() {
    if (consumable_ != nullptr && player_ != nullptr) consumable_->onConsumedBy(player_);
}
