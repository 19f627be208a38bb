#include "board/strategies/SoloPlayerWithStoryPlayStrategy.h"

#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "board/GameController.h"
#include "multiplayer/MessageGameBegin.h"
#include "board/SceneStrategyResolver.h"
#include "engine/SceneNode.h"
#include "levels/GameScene.h"

void SoloPlayerWithStoryPlayStrategy::onBeforeEnter() {
    GameController* controller = getController();
    if (controller == nullptr || dynamic_cast<GameScene*>(controller->getParent()) != nullptr) return;
    controller->setupBackground();
    controller->addControlsLayer();
    onEnter();
}

void SoloPlayerWithStoryPlayStrategy::onEnter() {
    if (GameController* controller = getController()) controller->addCharactersAndBeginGame(true);
}

void SoloPlayerWithStoryPlayStrategy::onInitGame() {
    if (GameController* controller = getController()) controller->initializeGame();
}

SceneStrategy* SoloPlayerWithStoryPlayStrategy::getCurrentSceneStrategy() {
    // Falls back to the learner's last scene when none is current.
    StudentSceneModel* scene = AppStrategyFactory::sharedInstance()->getAppStrategy()->getCurrentSceneFor(
        getStudentId(), true);
    return SceneStrategyResolver::getSharedInstance()->findStrategyFor(scene);
}

SceneStrategy* SoloPlayerWithStoryPlayStrategy::getSceneStrategyForName(BoxedString* act) {
    return SceneStrategyResolver::getSharedInstance()->findStrategyWithName(act);
}

void SoloPlayerWithStoryPlayStrategy::onCountDown(int secondsLeft) {
    BasePlayStrategy::onCountDown(secondsLeft);
    // The board refills only when no correct candy is left within reach.
    if (GameController* controller = getController()) controller->spawnNewCandies();
}
