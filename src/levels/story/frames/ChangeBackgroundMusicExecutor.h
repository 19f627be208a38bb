#pragma once
#include "levels/story/frames/BaseExecutor.h"

class SoundFrameData;

// Command "none" stops the music; otherwise the music file "file" follows
// the music playing now, which fades out first.
class ChangeBackgroundMusicExecutor : public BaseExecutor {
public:
    static ChangeBackgroundMusicExecutor* create();
    ~ChangeBackgroundMusicExecutor() override;

    virtual SoundFrameData* getChangeBackgroundMusicFrameData() const { return changeBackgroundMusicFrameData_; }
    virtual void setChangeBackgroundMusicFrameData(SoundFrameData* view);
    BaseSceneData* executeForWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                       BaseSceneData* sceneData) override;

    ChangeBackgroundMusicExecutor() = default;

private:
    SoundFrameData* changeBackgroundMusicFrameData_ = nullptr;  // retained
};
