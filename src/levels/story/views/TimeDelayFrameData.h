#pragma once
#include "levels/story/views/BaseDecoratedFrameData.h"

// The key of a TimeDelay frame.
class TimeDelayFrameData : public BaseDecoratedFrameData {
public:
    static TimeDelayFrameData* create();
    // "inSeconds", required.
    virtual float duration();

    TimeDelayFrameData() = default;
};
