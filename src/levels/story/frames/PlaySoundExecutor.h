/*
 * Declares the executor that turns one sound frame into a playSound call and passes the scene data
 * on to the next frame.
 */
#pragma once
#include "levels/story/frames/BaseExecutor.h"

// Plays "Assets/audio/sounds/" + "file" through the story scene.
class PlaySoundExecutor : public BaseExecutor {
public:
    static PlaySoundExecutor* create();
    BaseSceneData* executeForWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                       BaseSceneData* sceneData) override;

    PlaySoundExecutor() = default;
};
