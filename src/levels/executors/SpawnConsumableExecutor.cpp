/*
 * Asks the scene's real game controller to spawn new candies, leaving the choice of them to the
 * board; without a board nothing happens.
 */
#include "levels/executors/SpawnConsumableExecutor.h"

#include "board/GameController.h"
#include "levels/GameScene.h"

void SpawnConsumableExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                      ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    GameController* board = scene != nullptr ? scene->getRealGameController() : nullptr;
    if (board != nullptr) board->spawnNewCandies();
}
