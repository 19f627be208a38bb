/*
 * Turns a frame's "sceneName" into a live executor: name plus suffix is the factory's key, so
 * "Harbor" asks it for "HarborSetupExecutor".
 */
#include "levels/story/views/SetupFrameData.h"

#include "levels/TessavonFactory.h"

SetupFrameData* SetupFrameData::create() { return makeAutoreleased<SetupFrameData>(); }

std::string SetupFrameData::getSceneName() { return data()["sceneName"].as_string(); }

std::string SetupFrameData::getActualSetupClassName() { return getSceneName() + "SetupExecutor"; }

SceneFrameExecutor* SetupFrameData::instantiateActualSetupClass() {
    return TessavonFactory::createSceneFrameExecutorInstance(getActualSetupClassName());
}
