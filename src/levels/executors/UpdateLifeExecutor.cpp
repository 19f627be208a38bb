/*
 * Passes the event on to the real game controller's life indicator, and does nothing when the
 * scene or its controller is null.
 */
#include "levels/executors/UpdateLifeExecutor.h"

#include "board/GameController.h"
#include "levels/GameScene.h"

void UpdateLifeExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                 ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    GameController* board = scene != nullptr ? scene->getRealGameController() : nullptr;
    if (board != nullptr) board->updateLifeIndicator();
}
