/*
 * Looks up the layer at the hero's position and drops the result; without a scene or a hero even
 * the lookup is skipped.
 */
#include "levels/executors/BackgroundLightChangeExecutor.h"

#include "characters/SkeletonCharacter.h"
#include "levels/GameScene.h"

void BackgroundLightChangeExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                            ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    SkeletonCharacter* hero = scene != nullptr ? scene->getHero() : nullptr;
    if (hero != nullptr) scene->getCurrentLayerForPosition(hero->getPosition());
}
