/*
 * Provides neutral power-up behaviour: default shots without a limit, and preparation that only
 * runs the animation hook, which is empty here.
 */
#include "characters/powerups/BasePowerUp.h"

#include "characters/shots/DefaultShot.h"
#include "engine/BoxedString.h"

BasePowerUp* BasePowerUp::create() { return makeAutoreleased<BasePowerUp>(); }

BoxedString* BasePowerUp::getClassName() { return BoxedString::create("BasePowerUp"); }

bool BasePowerUp::init() { return true; }

// Compares the text of the class names, not the objects, so two separate power-ups of the same
// name match. A null power-up or a missing name on either side gives false.
bool BasePowerUp::isSameAs(PowerUp* other) {
    if (other == nullptr) return false;
    BoxedString* mine = getClassName();
    BoxedString* theirs = other->getClassName();
    return mine != nullptr && theirs != nullptr && mine->text() == theirs->text();
}

void BasePowerUp::animateCharacter(SkeletonCharacter*) {}

void BasePowerUp::prepareCharacter(SkeletonCharacter* character) { animateCharacter(character); }

void BasePowerUp::unPrepareCharacter(SkeletonCharacter*) {}

void BasePowerUp::reloadWith(PowerUp*) {}

// The shot is built from the given consumable and leaves this power-up unchanged.
Shot* BasePowerUp::buildShotToFire(Consumable* consumable) { return DefaultShot::createWithConsumable(consumable); }

void BasePowerUp::onAfterShotFired() {}

// No count is kept, so firing never uses it up.
bool BasePowerUp::hasMoreShots() { return true; }
