/*
 * Releases the retained powers on destruction and exchanges them through `assignRetained`.
 */
#include "characters/Character.h"

#include "characters/events/EventHandlerCollection.h"

Character::~Character() {
    if (powers_) powers_->release();
}

void Character::setPowers(EventHandlerCollection* powers) { assignRetained(powers_, powers); }
