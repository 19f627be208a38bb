#pragma once
#include "levels/story/frames/BaseAnimationExecutor.h"

// Fades the target to "opacity" over "inSeconds"; the low byte of the whole number is the fraction of full opacity, so 0 is transparent and 1 or more opaque.
class FadeAnimationExecutor : public BaseAnimationExecutor {
public:
    static FadeAnimationExecutor* create();
    ActionStep* getSpriteAction() override;

    FadeAnimationExecutor() = default;
};
