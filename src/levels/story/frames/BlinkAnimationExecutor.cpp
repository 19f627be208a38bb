/*
 * Builds one blink step from the duration and blink count of the animation view, which must be set
 * before getSpriteAction runs.
 */
#include "levels/story/frames/BlinkAnimationExecutor.h"

#include "engine/actions/BlinkStep.h"
#include "levels/story/views/TessavonAnimationFrameData.h"

BlinkAnimationExecutor* BlinkAnimationExecutor::create() {
    return makeAutoreleased<BlinkAnimationExecutor>();
}

ActionStep* BlinkAnimationExecutor::getSpriteAction() {
    TessavonAnimationFrameData* view = getAnimationFrameData();
    return BlinkStep::create(view->duration(), view->blinks());
}
