#pragma once
#include "engine/Geometry.h"
#include "levels/story/frames/SceneFrameExecutor.h"

class Gesture;

// The base of the frame executors: binds the executor to its scene, frame
// and scene data. Ending the frame drops the scene, which silences every
// later report of the executor.
class BaseExecutor : public SceneFrameExecutor {
public:
    ~BaseExecutor() override;

    // Stores the three and answers the scene data unchanged.
    BaseSceneData* executeForWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                       BaseSceneData* sceneData) override;
    void onBeforeEndExecution() override;
    void finishNow() override {}
    // Frames take no gestures: a gesture changes nothing.
    virtual void onGesture(Gesture*) {}
    virtual SizeF getSzWin() const { return szWin_; }
    virtual void setSzWin(const SizeF& size) { szWin_ = size; }
    virtual StoryScene* getScene() const { return scene_; }
    virtual void setScene(StoryScene* scene);
    virtual FrameData* getFrameData() const { return frameData_; }
    virtual void setFrameData(FrameData* frame);
    virtual BaseSceneData* getSceneData() const { return sceneData_; }
    virtual void setSceneData(BaseSceneData* sceneData);
    virtual bool initPropertiesWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                          BaseSceneData* sceneData);
    // Takes the window size.
    virtual bool init();

protected:
    BaseExecutor() = default;

private:
    SizeF szWin_;
    StoryScene* scene_ = nullptr;          // retained
    FrameData* frameData_ = nullptr;       // retained
    BaseSceneData* sceneData_ = nullptr;   // retained
};
