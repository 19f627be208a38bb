/*
 * Builds the capture flight as two moves in sequence with a fade beside them.
 */
#include "levels/story/frames/CaptureAnimationExecutor.h"

#include "engine/SceneNode.h"
#include "engine/actions/FadeOutStep.h"
#include "engine/actions/MoveToStep.h"
#include "engine/actions/ParallelStep.h"
#include "engine/actions/SequenceStep.h"

CaptureAnimationExecutor* CaptureAnimationExecutor::create() {
    return makeAutoreleased<CaptureAnimationExecutor>();
}

ActionStep* CaptureAnimationExecutor::getSpriteAction() {
    SceneNode* root = characterRootNode();
    if (root == nullptr) return nullptr;
    const PointF p = root->getPosition();
    const SizeF c = root->getContentSize();
    const SizeF win = getSzWin();
    // Both targets are measured from the starting point p. With p (100, 80), a window of 800 x 400
    // and a width of 50, the root rises to (100, 130), then flies to (850, 280). The 4 s fade ends
    // one second into the second move.
    ActionStep* flight = SequenceStep::create({MoveToStep::create(3.0f, PointF(p.x, p.y + win.height * 0.125f)),
                                               MoveToStep::create(3.0f, PointF(win.width + c.width, p.y + win.height * 0.5f))});
    return ParallelStep::create({flight, FadeOutStep::create(4.0f)});
}
