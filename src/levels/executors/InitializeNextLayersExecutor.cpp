/*
 * Turns the hero's position at the moment of the event into a screen index and has the scene
 * initialise layers from there; without a hero nothing happens.
 */
#include "levels/executors/InitializeNextLayersExecutor.h"

#include "characters/SkeletonCharacter.h"
#include "levels/GameScene.h"

void InitializeNextLayersExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                           ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    SkeletonCharacter* hero = scene != nullptr ? scene->getHero() : nullptr;
    if (hero == nullptr) return;
    scene->initializeLayerFromIndex(scene->getScreenIndexForContentCoordinates(hero->getPosition()));
}
