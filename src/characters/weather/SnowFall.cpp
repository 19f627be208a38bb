/*
 * Creates snow with start sizes from 3 to 7 and attaches it; a null result means that nothing was
 * added.
 */
#include "characters/weather/SnowFall.h"

#include "engine/ParticleSystem.h"

ParticleSystem* SnowFall::createIn(SceneNode* node) {
    if (node == nullptr) return nullptr;
    ParticleSystem* snow = ParticleSystem::createSnow();
    if (snow == nullptr) return nullptr;
    snow->setTexture(kImage);
    snow->setStartSize(5.0f);
    snow->setStartSizeVar(2.0f);
    node->addChild(snow, 11);
    return snow;
}
