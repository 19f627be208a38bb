#pragma once
#include "levels/story/frames/BaseAnimationExecutor.h"

// Blinks the target "blinks" times over "inSeconds".
class BlinkAnimationExecutor : public BaseAnimationExecutor {
public:
    static BlinkAnimationExecutor* create();
    ActionStep* getSpriteAction() override;

    BlinkAnimationExecutor() = default;
};
