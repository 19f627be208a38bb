#pragma once
#include "levels/story/frames/BaseAnimationExecutor.h"

// The character rises, then flies off to the right while it fades out: 6 s in all.
class CaptureAnimationExecutor : public BaseAnimationExecutor {
public:
    static CaptureAnimationExecutor* create();
    ActionStep* getSpriteAction() override;

    CaptureAnimationExecutor() = default;
};
