#pragma once
#include "app/TessavonEnum.h"
#include "engine/Geometry.h"

class GameScene;
class LayerSummary;

// Where the view onto a designed level may go: it leaves the layer that
// holds a given point only towards a side where a neighbouring layer lies
// (as far as 100000 away); towards any other side it stays pinned to that
// layer. View positions are those of the level node: a layer at (px, py)
// fills the screen at (-px, -py).
class ViewPortUtil {
public:
    static constexpr float kFarBound = 100000.0f;

    // The view position to use for `desiredViewPort`. `actualPosition` (level
    // content coordinates) picks the current layer; a move Right or Left
    // limits only x and keeps the view's y, Up or Down only y, None both.
    // For the view-port executor (`forAutoUpdate`) a side whose next layer
    // is not built yet is held at the current layer's own position.
    static PointF getViewPortWithinBoundariesActualPositionDesiredViewPortDirectionForAutoUpdate(
        GameScene* scene, const PointF& actualPosition, const PointF& desiredViewPort, Direction direction,
        bool forAutoUpdate);
    // Whether a neighbour of `current` lies on that side: `next` lies there,
    // or `current` lies on the opposite side of `previous`.
    static bool existsOnPreviousLayerCurrentLayerNextLayer(Direction side, LayerSummary* previous,
                                                           LayerSummary* current, LayerSummary* next);

    ViewPortUtil() = delete;
};
