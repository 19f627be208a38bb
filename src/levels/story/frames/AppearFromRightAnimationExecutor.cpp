/*
 * Builds the action that fades a character in while moving it to a spot near the top right,
 * measured in the character's own size; the base class runs it and ends the frame.
 */
#include "levels/story/frames/AppearFromRightAnimationExecutor.h"

#include "app/TessavonUtil.h"
#include "engine/SceneNode.h"
#include "engine/actions/MoveToStep.h"
#include "engine/actions/ParallelStep.h"
#include "levels/story/views/TessavonAnimationFrameData.h"
#include "ui/actions/TessavonFadeTo.h"

AppearFromRightAnimationExecutor* AppearFromRightAnimationExecutor::create() {
    return makeAutoreleased<AppearFromRightAnimationExecutor>();
}

ActionStep* AppearFromRightAnimationExecutor::getSpriteAction() {
    SceneNode* root = characterRootNode();
    // Without a character the base plays its end call alone.
    if (root == nullptr) return nullptr;
    const RectF box = root->getBoundingBox();
    const bool tablet = TessavonUtil::getSharedInstance()->isTablet();
    const float k1 = tablet ? 1.0f : 2.0f;
    const float k2 = tablet ? 2.0f : 4.0f;
    const SizeF win = getSzWin();
    // For an unscaled 100 x 100 character in a 1000 x 600 window this is (900, 400) on a tablet
    // and (800, 200) elsewhere.
    const PointF destination(win.width - k1 * box.size.width * root->getScaleX(),
                             win.height - k2 * box.size.height * root->getScaleY());
    return ParallelStep::create({TessavonFadeTo::create(0.5f, 1.0f),
                                 MoveToStep::create(getAnimationFrameData()->duration(), destination)});
}
