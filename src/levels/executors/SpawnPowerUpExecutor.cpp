/*
 * Asks the board for a power-up candy and reports the outcome as an event. A missing board counts
 * as not added; without a scene no event is raised.
 */
#include "levels/executors/SpawnPowerUpExecutor.h"

#include "board/GameController.h"
#include "levels/GameScene.h"

void SpawnPowerUpExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* data,
                                   ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    if (scene == nullptr) return;
    GameController* board = scene->getRealGameController();
    const bool added = board != nullptr && board->spawnNewPowerUp();
    scene->raiseEventWithData(added ? kPowerUpAdded : kPowerUpNotAdded, data);
}
