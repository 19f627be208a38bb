#pragma once
#include "levels/story/views/BaseDecoratedFrameData.h"

class SceneFrameExecutor;

// A Setup frame that names a scene-specific setup class: "sceneName"
// followed by "SetupExecutor".
class SetupFrameData : public BaseDecoratedFrameData {
public:
    static SetupFrameData* create();

    // "sceneName", required.
    virtual std::string getSceneName();
    virtual std::string getActualSetupClassName();
    // The executor the factory makes of that class name, or null.
    virtual SceneFrameExecutor* instantiateActualSetupClass();

    SetupFrameData() = default;
};
