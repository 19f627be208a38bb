/*
 * Clamps a wanted view position so that it stays on the current layer, except towards sides where
 * a neighbouring layer lies. The actual position gives a layer index, and the index gives both the
 * layer node, used for its position, and the summaries before, at and after it. Those summaries
 * open or close each side, which yields a lower and an upper limit per axis. The direction then
 * decides which axes are clamped and which keep the scene's current view.
 */
#include "levels/ViewPortUtil.h"

#include "board/GameLevelLayer.h"
#include "board/records/LayerSummary.h"
#include "engine/RefArray.h"
#include "engine/SceneNode.h"
#include "levels/GameLevel.h"
#include "levels/GameScene.h"
#include "levels/LevelDetail.h"

namespace {
// When low equals high the result is that one value, which is how an axis with both sides closed
// is pinned.
float limit(float value, float low, float high) {
    if (value > high) return high;
    if (value < low) return low;
    return value;
}
}  // namespace

bool ViewPortUtil::existsOnPreviousLayerCurrentLayerNextLayer(Direction side, LayerSummary* previous,
                                                              LayerSummary* current, LayerSummary* next) {
    if (next != nullptr && next->getDirection() == side) return true;
    // A layer's direction tells where it lies as seen from the one before it, so the way back is
    // the opposite side: if current was reached by going Right, previous lies on the Left.
    return previous != nullptr && current != nullptr &&
           current->getDirection() == TessavonEnum::getSharedInstance()->getOpposite(side);
}

PointF ViewPortUtil::getViewPortWithinBoundariesActualPositionDesiredViewPortDirectionForAutoUpdate(
    GameScene* scene, const PointF& actualPosition, const PointF& desiredViewPort, Direction direction,
    bool forAutoUpdate) {
    const int index = scene->getScreenIndexForContentCoordinates(actualPosition);
    PointF layerPosition;
    if (auto* layer = dynamic_cast<GameLevelLayer*>(scene->getChildByTag(GameLevel::kLayerTagBase + index)))
        layerPosition = layer->getPosition();

    LevelDetail* detail = scene->getSceneDetail();
    RefArray* layers = detail ? detail->getLayers() : nullptr;
    // Without a detail or a layer list the count is 0, so each summary below is null and all four
    // sides count as closed.
    const int count = layers ? static_cast<int>(layers->count()) : 0;
    auto summaryAt = [&](int i) -> LayerSummary* {
        return (i >= 0 && i < count) ? layers->atAs<LayerSummary>(static_cast<std::size_t>(i)) : nullptr;
    };
    LayerSummary* previous = index >= 1 ? summaryAt(index - 1) : nullptr;
    LayerSummary* current = summaryAt(index);
    LayerSummary* next = summaryAt(index + 1);

    const bool nextBuilt = scene->getChildByTag(GameLevel::kLayerTagBase + index + 1) != nullptr;
    const PointF far = (forAutoUpdate && !nextBuilt) ? layerPosition : PointF(kFarBound, kFarBound);
    auto neighbourOn = [&](Direction side) {
        return existsOnPreviousLayerCurrentLayerNextLayer(side, previous, current, next);
    };
    // The view moves against the layers, so a neighbour on the Right opens the lower x limit and
    // one on the Left the upper. With the layer at x = 500 and a neighbour only on the Right, the
    // limits are -100000 and -500: a wanted x of -800 stays, while -300 becomes -500.
    const float minX = neighbourOn(kDirectionRight) ? -kFarBound : -layerPosition.x;
    const float dozE = neighbourOn(kDirectionLeft) ? far.x : -layerPosition.x;
    const float minY = neighbourOn(kDirectionUp) ? -kFarBound : -layerPosition.y;
    const float maxY = neighbourOn(kDirectionDown) ? far.y : -layerPosition.y;

    const PointF view = scene->getCurrentPosition();
    switch (direction) {
        case kDirectionRight:
        case kDirectionLeft:
            return PointF(limit(desiredViewPort.x, minX, dozE), view.y);
        case kDirectionUp:
        case kDirectionDown:
            return PointF(view.x, limit(desiredViewPort.y, minY, maxY));
        default:
            return PointF(limit(desiredViewPort.x, minX, dozE), limit(desiredViewPort.y, minY, maxY));
    }
}
