#pragma once
#include "engine/RefCounted.h"

class BaseSceneData;
class FrameData;
class StoryScene;

// Carries out one frame of a story scene. Made by name for one frame,
// executed once, and ended with `onBeforeEndExecution` when the scene ends
// the frame (right after execution for a non-blocking frame, at its end
// report for a blocking one) or leaves; after that its late reports do
// nothing.
class SceneFrameExecutor : public RefCounted {
public:
    // The scene data that the next frame gets.
    virtual BaseSceneData* executeForWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                               BaseSceneData* sceneData) = 0;
    virtual void onBeforeEndExecution() = 0;
    // Hurries a running frame to its end.
    virtual void finishNow() = 0;
};
