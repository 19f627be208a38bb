/*
 * Makes a frame that only waits, with a second, shorter wait for when the scene is hurried.
 */
#include "levels/story/frames/TimeDelayExecutor.h"

#include "engine/actions/DelayStep.h"
#include "engine/actions/SequenceStep.h"
#include "levels/story/StoryScene.h"
#include "levels/story/views/TimeDelayFrameData.h"

TimeDelayExecutor* TimeDelayExecutor::create() { return makeAutoreleased<TimeDelayExecutor>(); }

TimeDelayExecutor::~TimeDelayExecutor() {
    if (timeDelayFrameData_) timeDelayFrameData_->release();
}

void TimeDelayExecutor::setTimeDelayFrameData(TimeDelayFrameData* view) { assignRetained(timeDelayFrameData_, view); }

ActionStep* TimeDelayExecutor::getSpriteAction() {
    TimeDelayFrameData* view = TimeDelayFrameData::create();
    if (view == nullptr) return nullptr;
    view->initWithFrameData(getFrameData());
    setTimeDelayFrameData(view);
    return DelayStep::create(view->duration());
}

// The running delay is not stopped here. With a 5 s wait, hurrying at 2 s ends the frame at 3 s,
// while hurrying at 4.5 s lets the original end at 5 s win. Once the frame has ended the scene is
// gone and this does nothing.
void TimeDelayExecutor::finishNow() {
    if (StoryScene* scene = getScene()) scene->runAction(SequenceStep::create({DelayStep::create(1.0f), buildEndCall()}));
}
