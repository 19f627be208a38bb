/*
 * Passes the event on to the scene's real game controller, which makes the decision itself;
 * without a scene or a board nothing happens.
 */
#include "levels/executors/EndGameIfRequiredExecutor.h"

#include "board/GameController.h"
#include "levels/GameScene.h"

void EndGameIfRequiredExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                        ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    GameController* board = scene != nullptr ? scene->getRealGameController() : nullptr;
    if (board != nullptr) board->endGameIfRequired();
}
