/*
 * Creates the rain, textures it and attaches it; a null result means that nothing was added.
 */
#include "characters/weather/RainFall.h"

#include "engine/ParticleSystem.h"

ParticleSystem* RainFall::createIn(SceneNode* node) {
    if (node == nullptr) return nullptr;
    ParticleSystem* rain = ParticleSystem::createRain();
    if (rain == nullptr) return nullptr;
    rain->setTexture(kImage);
    node->addChild(rain, 11);
    return rain;
}
