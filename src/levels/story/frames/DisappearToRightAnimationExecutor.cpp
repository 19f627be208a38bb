/*
 * Sends the character's root off screen and fades it only after it has arrived, 3.5 s in all.
 */
#include "levels/story/frames/DisappearToRightAnimationExecutor.h"

#include "engine/SceneNode.h"
#include "engine/actions/MoveToStep.h"
#include "engine/actions/SequenceStep.h"
#include "ui/actions/TessavonFadeTo.h"

DisappearToRightAnimationExecutor* DisappearToRightAnimationExecutor::create() {
    return makeAutoreleased<DisappearToRightAnimationExecutor>();
}

ActionStep* DisappearToRightAnimationExecutor::getSpriteAction() {
    SceneNode* root = characterRootNode();
    if (root == nullptr) return nullptr;
    const RectF box = root->getBoundingBox();
    const SizeF win = getSzWin();
    // The target adds the root's box to the window size: a window of 1000 x 600 and a box of 100 x
    // 200 give (1100, 800).
    return SequenceStep::create(
        {MoveToStep::create(3.0f, PointF(win.width + box.size.width, win.height + box.size.height)),
         TessavonFadeTo::create(0.5f, 0.0f)});
}
