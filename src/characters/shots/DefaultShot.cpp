/*
 * Builds the plain shot in two steps, create and then initWithConsumable, which returns true even
 * when addPictureOf finds no picture.
 */
#include "characters/shots/DefaultShot.h"

DefaultShot* DefaultShot::create() { return makeAutoreleased<DefaultShot>(); }

DefaultShot* DefaultShot::createWithConsumable(Consumable* consumable) {
    DefaultShot* shot = create();
    if (shot != nullptr && !shot->initWithConsumable(consumable)) return nullptr;
    return shot;
}

bool DefaultShot::initWithConsumable(Consumable* consumable) {
    setImpactCaused(1);
    addPictureOf(consumable);
    return true;
}
