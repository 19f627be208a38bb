/*
 * Builds a move step whose target is given in land grid coordinates and converted to a content
 * point by the scene's land.
 */
#include "levels/story/frames/PositionAnimationExecutor.h"

#include "board/grid/LandGrid.h"
#include "engine/actions/MoveToStep.h"
#include "levels/story/StoryScene.h"
#include "levels/story/views/TessavonAnimationFrameData.h"

PositionAnimationExecutor* PositionAnimationExecutor::create() {
    return makeAutoreleased<PositionAnimationExecutor>();
}

ActionStep* PositionAnimationExecutor::getSpriteAction() {
    TessavonAnimationFrameData* view = getAnimationFrameData();
    LandGrid* land = getScene() ? getScene()->getLand() : nullptr;
    const PointF cell = view->getPosition();
    const float offsetY = view->getOffsetY();
    const float seconds = view->duration();
    // Without a scene or a land the grid point cannot be converted, so there is no action to run.
    if (land == nullptr) return nullptr;
    return MoveToStep::create(seconds, land->grid2ContentCoordYWithOffsetY(cell.x, cell.y, offsetY));
}
