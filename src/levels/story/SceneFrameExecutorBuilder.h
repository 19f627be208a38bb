#pragma once
#include "engine/RefCounted.h"

class FrameData;
class SceneFrameExecutor;
class StoryScene;

// Makes the executor of a story frame: the class named by the frame's
// "type" followed by "Executor". Stateless.
class SceneFrameExecutorBuilder : public RefCounted {
public:
    static SceneFrameExecutorBuilder* getSharedInstance();

    // Null when the frame has no type or no class has that name.
    virtual SceneFrameExecutor* buildForWithFrameData(StoryScene* scene, FrameData* frame);
    virtual bool init() { return true; }

    SceneFrameExecutorBuilder() = default;
};
