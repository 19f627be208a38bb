/*
 * Remembers a data object and a single measurement of a sprite, which PlanetsLayer reads back
 * while it resizes the icons on its strip.
 */
#include "screens/planets/EntityWithBounds.h"

#include "engine/Sprite.h"

EntityWithBounds* EntityWithBounds::create() { return makeAutoreleased<EntityWithBounds>(); }

EntityWithBounds* EntityWithBounds::create(RefCounted* data) {
    EntityWithBounds* entity = create();
    if (entity != nullptr) entity->setData(data);
    return entity;
}

EntityWithBounds::~EntityWithBounds() { assignRetained(data_, static_cast<RefCounted*>(nullptr)); }

void EntityWithBounds::setData(RefCounted* data) { assignRetained(data_, data); }

bool EntityWithBounds::initializePositionAndSprite(const PointF& position, Sprite* sprite) {
    position_ = position;
    sprite_ = sprite;
    // Measured once, so later scaling of the sprite leaves the box as it is; without a sprite the
    // previous bounds stay.
    if (sprite != nullptr) bounds_ = sprite->getBoundingBox();
    return true;
}
