/*
 * Builds a fade step from the animation view's duration and opacity.
 */
#include "levels/story/frames/FadeAnimationExecutor.h"

#include "levels/story/views/TessavonAnimationFrameData.h"
#include "ui/actions/TessavonFadeTo.h"

FadeAnimationExecutor* FadeAnimationExecutor::create() {
    return makeAutoreleased<FadeAnimationExecutor>();
}

ActionStep* FadeAnimationExecutor::getSpriteAction() {
    TessavonAnimationFrameData* view = getAnimationFrameData();
    // The opacity is narrowed to one byte before it becomes a float, so 1 is passed on as 1.0.
    const unsigned char lowByte = static_cast<unsigned char>(view->getOpacity());
    return TessavonFadeTo::create(view->duration(), static_cast<float>(lowByte));
}
