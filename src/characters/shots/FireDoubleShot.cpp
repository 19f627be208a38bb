/*
 * Builds the fire shot: the stronger impact first, then the flames, then the picture, either of
 * which may be missing.
 */
#include "characters/shots/FireDoubleShot.h"

#include "characters/particles/FireParticles.h"
#include "engine/ParticleSystem.h"

FireDoubleShot* FireDoubleShot::create() { return makeAutoreleased<FireDoubleShot>(); }

FireDoubleShot* FireDoubleShot::createWithConsumable(Consumable* consumable) {
    FireDoubleShot* shot = create();
    if (shot != nullptr && !shot->initWithConsumable(consumable)) return nullptr;
    return shot;
}

bool FireDoubleShot::initWithConsumable(Consumable* consumable) {
    setImpactCaused(kImpact);
    // Half the node's height is added to y: a height of 40 puts the fire 20 from the position.
    const PointF at = getPosition() + PointF(0.0f, getBoundingBox().size.height / 2.0f);
    if (ParticleSystem* fire = FireParticles::createInPositionZ(this, at, kFireZ)) fire->setTag(kFireTag);
    addPictureOf(consumable);
    return true;
}
