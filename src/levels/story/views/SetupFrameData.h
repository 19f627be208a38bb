#pragma once
#include <string>

#include "levels/story/views/BaseDecoratedFrameData.h"

class SceneFrameExecutor;

// A Setup frame that names its scene's own setup executor: "sceneName"
// followed by "SetupExecutor".
class SetupFrameData : public BaseDecoratedFrameData {
public:
    static SetupFrameData* create();
    // "sceneName", required.
    virtual std::string getSceneName();
    virtual std::string getActualSetupClassName();
    // The executor the factory makes of that name, autoreleased; null (with
    // the factory's log line) for a name it does not know.
    virtual SceneFrameExecutor* instantiateActualSetupClass();

    SetupFrameData() = default;
};
