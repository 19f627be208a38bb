/*
 * Has the scene set up its game board first and only then raises kGameInitialized, so that
 * listeners find the set-up already requested.
 */
#include "levels/executors/InitializeGameExecutor.h"

#include "levels/GameScene.h"

void InitializeGameExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                     ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    if (scene == nullptr) return;
    scene->initializeGameBoard();
    scene->raiseEventWithData(kGameInitialized, nullptr);
}
