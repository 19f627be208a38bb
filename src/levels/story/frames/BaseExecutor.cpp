/*
 * Holds the scene, frame and scene data a frame's executor works on, each retained until it is
 * replaced or the executor is destroyed. Executing here only binds the three; subclasses add the
 * actual work.
 */
#include "levels/story/frames/BaseExecutor.h"

#include "engine/SceneDirector.h"
#include "levels/story/BaseSceneData.h"
#include "levels/story/FrameData.h"
#include "levels/story/StoryScene.h"

BaseExecutor::~BaseExecutor() {
    if (scene_) scene_->release();
    if (frameData_) frameData_->release();
    if (sceneData_) sceneData_->release();
}

bool BaseExecutor::init() {
    const SizeF size = SceneDirector::getInstance()->getWinSize();
    // The longer side always becomes the width, so a 600 x 1000 window is kept as 1000 x 600.
    szWin_ = size.width >= size.height ? size : SizeF(size.height, size.width);
    return true;
}

void BaseExecutor::setScene(StoryScene* scene) { assignRetained(scene_, scene); }

void BaseExecutor::setFrameData(FrameData* frame) { assignRetained(frameData_, frame); }

void BaseExecutor::setSceneData(BaseSceneData* sceneData) { assignRetained(sceneData_, sceneData); }

bool BaseExecutor::initPropertiesWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                            BaseSceneData* sceneData) {
    setScene(scene);
    setFrameData(frame);
    setSceneData(sceneData);
    return true;
}

BaseSceneData* BaseExecutor::executeForWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                                 BaseSceneData* sceneData) {
    initPropertiesWithFrameDataWithSceneData(scene, frame, sceneData);
    return sceneData;
}

// The scene retains its current executor and the executor retains the scene; letting go here
// breaks that cycle. Frame and scene data stay.
void BaseExecutor::onBeforeEndExecution() { setScene(nullptr); }
