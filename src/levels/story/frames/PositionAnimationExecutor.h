#pragma once
#include "levels/story/frames/BaseAnimationExecutor.h"

// Moves the target to the land grid point ("positionX", "positionY") raised by "offsetY", over "inSeconds".
class PositionAnimationExecutor : public BaseAnimationExecutor {
public:
    static PositionAnimationExecutor* create();
    ActionStep* getSpriteAction() override;

    PositionAnimationExecutor() = default;
};
