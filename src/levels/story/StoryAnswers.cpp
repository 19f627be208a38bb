/*
 * Connects the surrounding layers to the story by handing them callbacks, so that they need not
 * call StoryController or StoryScene directly. Each callback fetches the shared controller when it
 * runs, not when it is installed.
 */
#include "levels/story/StoryAnswers.h"

#include <string>

#include "board/controls/ControlsLayerNeighbours.h"
#include "engine/BoxedString.h"
#include "levels/story/StoryController.h"
#include "levels/story/StoryScene.h"
#include "screens/ScreenNeighbours.h"
#include "ui/LayerBaseNeighbours.h"

void StoryAnswers::install() {
    LayerBaseNeighbours::setLevelRestarter([] { StoryController::getSharedInstance()->onStartNextLevel(); });
    ScreenNeighbours::setStory([] { return StoryController::getSharedInstance()->nextSceneWrappedWithPlanetsLayer(); },
                               [](bool wrapped) { return StoryController::getSharedInstance()->nextScene(wrapped); },
                               [](const std::string& levelName, bool popScene) {
                                   StoryController::getSharedInstance()->onStartLevelWithPopScene(
                                       BoxedString::create(levelName), popScene);
                               },
                               [] { StoryController::getSharedInstance()->onStartNextLevel(); });
    ControlsLayerNeighbours::setStorySceneEnder([](SceneNode* node) {
        auto* story = dynamic_cast<StoryScene*>(node);
        // False tells the controls layer that the node is no story scene and that nothing was
        // ended.
        if (story == nullptr) return false;
        // Ends the scene at once, whatever frames are left; StoryScene ignores a second call.
        story->onEndScene();
        return true;
    });
}
