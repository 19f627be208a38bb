#pragma once
#include "levels/story/frames/BaseAnimationExecutor.h"

// The character comes in towards the top right corner over "inSeconds" while it fades in over 0.5 s.
class AppearFromRightAnimationExecutor : public BaseAnimationExecutor {
public:
    static AppearFromRightAnimationExecutor* create();
    ActionStep* getSpriteAction() override;

    AppearFromRightAnimationExecutor() = default;
};
