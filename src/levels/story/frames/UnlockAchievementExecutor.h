#pragma once
#include "levels/story/frames/BaseExecutor.h"

// Reads its frame as a battle frame and changes nothing: achievements are
// not kept on this platform.
class UnlockAchievementExecutor : public BaseExecutor {
public:
    static UnlockAchievementExecutor* create();
    BaseSceneData* executeForWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                       BaseSceneData* sceneData) override;

    UnlockAchievementExecutor() = default;
};
