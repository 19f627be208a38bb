#include "levels/story/StoryAnswers.h"

#include <string>

#include "board/controls/ControlsLayerNeighbours.h"
#include "engine/BoxedString.h"
#include "levels/story/StoryController.h"
#include "levels/story/StoryScene.h"
#include "screens/result/ResultLayerNeighbours.h"
#include "ui/LayerBaseNeighbours.h"

void StoryAnswers::install() {
    LayerBaseNeighbours::setLevelRestarter([] { StoryController::getSharedInstance()->onStartNextLevel(); });
    ResultLayerNeighbours::setStory([] { StoryController::getSharedInstance()->onStartNextLevel(); },
                                    [](const std::string& sceneName, bool popScene) {
                                        StoryController::getSharedInstance()->onStartLevelWithPopScene(
                                            BoxedString::create(sceneName), popScene);
                                    });
    ControlsLayerNeighbours::setStorySceneEnder([](SceneNode* node) {
        auto* story = dynamic_cast<StoryScene*>(node);
        if (story == nullptr) return false;
        story->onEndScene();
        return true;
    });
}
