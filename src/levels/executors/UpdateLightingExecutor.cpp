/*
 * Finds the layer in the middle of the view and switches the light effects of the scene's layers
 * by their distance from it.
 */
#include "levels/executors/UpdateLightingExecutor.h"

#include <cstdlib>

#include "board/GameLevelLayer.h"
#include "engine/RefArray.h"
#include "levels/GameLevel.h"
#include "levels/LevelDetail.h"

void UpdateLightingExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                     ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    if (scene == nullptr) return;
    const PointF centre = scene->getDesiredCenterOfView();
    const PointF view = scene->getCurrentPosition();
    // Subtracting the view position turns a screen point into content coordinates: centre 500 with
    // the view at -1500 gives 2000.
    const int index = scene->getScreenIndexForContentCoordinates(PointF(centre.x - view.x, centre.y - view.y));
    LevelDetail* detail = scene->getSceneDetail();
    const int count = detail != nullptr && detail->getLayers() != nullptr ? static_cast<int>(detail->getLayers()->count()) : 0;
    for (int i = 0; i < count; ++i) {
        if (auto* layer = dynamic_cast<GameLevelLayer*>(scene->getChildByTag(GameLevel::kLayerTagBase + i)))
            layer->updateEffectEnabled(std::abs(i - index) <= 1);
    }
}
