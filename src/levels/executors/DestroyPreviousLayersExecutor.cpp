/*
 * Waits one second, then asks the scene to destroy layers up to the index of the screen the hero
 * is on.
 */
#include "levels/executors/DestroyPreviousLayersExecutor.h"

#include "characters/SkeletonCharacter.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"
#include "levels/GameScene.h"

void DestroyPreviousLayersExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                            ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    SceneNode* level = levelNodeOf(scene);
    if (level == nullptr) return;
    // The call is an action of the level node: it goes with the level.
    level->runAction(SequenceStep::create({DelayStep::create(1.0f), CallStep::create([scene] {
                                               // The hero is fetched when the second is over, not
                                               // captured before, as it may be gone or elsewhere by
                                               // then. A hero who walks from screen 2 to screen 3
                                               // during the wait makes the index 3.
                                               SkeletonCharacter* hero = scene->getHero();
                                               if (hero == nullptr) return;
                                               scene->destroyLayerTillIndex(
                                                   scene->getScreenIndexForContentCoordinates(hero->getPosition()));
                                           })}));
}
