/*
 * Starts the scene's board and only then raises kGameStarted, so the event follows the return of
 * startGameBoard; a null scene does nothing.
 */
#include "levels/executors/StartGameExecutor.h"

#include "levels/GameScene.h"

void StartGameExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    if (scene == nullptr) return;
    scene->startGameBoard();
    scene->raiseEventWithData(kGameStarted, nullptr);
}
