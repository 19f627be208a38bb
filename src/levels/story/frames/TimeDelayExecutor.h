#pragma once
#include "levels/story/frames/BaseAnimationExecutor.h"

class TimeDelayFrameData;

// Waits "inSeconds". Hurried, it ends the frame one second later instead;
// whichever end report comes first ends the frame.
class TimeDelayExecutor : public BaseAnimationExecutor {
public:
    static TimeDelayExecutor* create();
    ~TimeDelayExecutor() override;

    virtual TimeDelayFrameData* getTimeDelayFrameData() const { return timeDelayFrameData_; }
    virtual void setTimeDelayFrameData(TimeDelayFrameData* view);
    ActionStep* getSpriteAction() override;
    void finishNow() override;

    TimeDelayExecutor() = default;

private:
    TimeDelayFrameData* timeDelayFrameData_ = nullptr;  // retained
};
