#pragma once
#include "levels/story/frames/BaseAnimationExecutor.h"

// The character leaves past the top right corner in 3 s, then fades out in 0.5 s.
class DisappearToRightAnimationExecutor : public BaseAnimationExecutor {
public:
    static DisappearToRightAnimationExecutor* create();
    ActionStep* getSpriteAction() override;

    DisappearToRightAnimationExecutor() = default;
};
