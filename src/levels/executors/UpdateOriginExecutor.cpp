/*
 * Advances the hero's origin as the hero gets further through the level, and logs the layer
 * reached. The layers under the origin and under the hero's feet are compared by index, and a run
 * without progress ends there.
 */
#include "levels/executors/UpdateOriginExecutor.h"

#include "board/GameLevelLayer.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "engine/BoxedString.h"
#include "engine/SceneNode.h"
#include "levels/GameScene.h"
#include "services/EventTracker.h"

void UpdateOriginExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                   ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    SkeletonCharacter* hero = scene != nullptr ? scene->getHero() : nullptr;
    if (hero == nullptr) return;
    const PointF ground = hero->getGroundPosition();
    GameLevelLayer* originLayer = scene->getCurrentLayerForPosition(hero->getOriginPosition());
    GameLevelLayer* layer = scene->getCurrentLayerForPosition(ground);
    // Progress goes one way: with the origin in layer 2, standing in layer 1 or 2 changes nothing,
    // while layer 3 moves it.
    if (layer == nullptr || originLayer == nullptr || layer->getLayerIndex() <= originLayer->getLayerIndex()) return;

    SceneNode* level = levelNodeOf(scene);
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(
        "Game", "Layer", BoxedString::format("%s_%d", level != nullptr ? level->getName().c_str() : "",
                                             layer->getLayerIndex())
                             ->text());
    LandGrid* land = scene->getLand();
    if (land == nullptr) return;
    // For a PindroScene the layer's cell (0, 0) is converted to level grid coordinates, since the
    // land grid works on the whole level.
    const PointF cell = dynamic_cast<PindroScene*>(layer) != nullptr
                            ? scene->getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(PointF(0.0f, 0.0f),
                                                                                              layer->getLayerIndex())
                            : land->content2GridCoord(ground);
    // The next run compares against this new origin.
    hero->setOriginPosition(land->grid2ContentCoord(cell));
}
