/*
 * Decides which scene follows in the story and opens it. The usual path reads the learner's
 * current record, maps its type to a scene in getSceneByType, and lets nextSceneNoDuplicate drop
 * the result if the director is about to show the same kind of layer. Operations that change the
 * stack write to the learner store first when the next choice depends on it, pop, then build and
 * push. A null scene means there is nothing to push, and pushWhenMade accepts it.
 */
#include "levels/story/StoryController.h"

#include <string>

#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "app/CLSLOG.h"
#include "app/Session.h"
#include "app/SharedStringConstants.h"
#include "app/TessavonEnum.h"
#include "board/PindroScene.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentSceneFacade.h"
#include "data/models/SceneModel.h"
#include "data/models/StudentSceneModel.h"
#include "engine/BoxedString.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "levels/story/StoryControllerNeighbours.h"
#include "levels/story/StoryScene.h"
#include "levels/story/VideoScene.h"
#include "services/EventTracker.h"
#include "ui/TessavonLayerBase.h"

namespace SSC = SharedStringConstants;

namespace {
StoryController* shared = nullptr;

// A scene whose main layer sits under another tag counts as having none in the duplicate check.
constexpr int kMainLayerTag = 8888;

SceneDirector* director() { return SceneDirector::getInstance(); }

BoxedInteger* learnerId() { return Session::getSharedInstance()->getLoggedInStudentId(); }

// Null both without an app strategy and without a current scene; callers treat the two alike.
StudentSceneModel* currentSceneRecord() {
    AppStrategy* app = AppStrategyFactory::sharedInstance()->getAppStrategy();
    return app ? app->getCurrentSceneFor(learnerId(), false) : nullptr;
}

std::string textOf(BoxedString* text) { return text ? text->text() : std::string(); }

// A missing record, scene model or name all read as "", so callers need no null checks of their
// own.
std::string nameOf(StudentSceneModel* record) {
    SceneModel* scene = record ? record->getScene() : nullptr;
    return scene ? textOf(scene->getName()) : std::string();
}

std::string typeOf(StudentSceneModel* record) {
    SceneModel* scene = record ? record->getScene() : nullptr;
    return scene ? textOf(scene->getType()) : std::string();
}

// The class of the scene's main layer, "" without one.
std::string mainLayerClassOf(Scene* scene) {
    auto* layer = scene ? dynamic_cast<TessavonLayerBase*>(scene->getChildByTag(kMainLayerTag)) : nullptr;
    return layer ? layer->className() : std::string();
}

bool runningSceneHoldsLayerOfClass(const std::string& className) {
    Scene* running = director()->getRunningScene();
    if (running == nullptr) return false;
    // Looks at direct children only; a layer nested deeper is not found.
    for (SceneNode* child : running->getChildren()) {
        auto* layer = dynamic_cast<TessavonLayerBase*>(child);
        if (layer != nullptr && layer->className() == className) return true;
    }
    return false;
}

void popWhenStacked() {
    // With one scene left the pop is skipped, so callers may ask for more pops than the stack can
    // give.
    if (director()->getSceneCount() >= 2) director()->popScene();
}

void pushWhenMade(Scene* scene) {
    if (scene != nullptr) director()->pushScene(scene);
}
}  // namespace

StoryController* StoryController::getSharedInstance() {
    if (shared == nullptr) {
        shared = new StoryController();
        shared->init();
    }
    return shared;
}

StoryController::~StoryController() {
    // Lets a later getSharedInstance make a new controller instead of returning a dangling
    // pointer; destroying any other instance leaves the shared one in place.
    if (shared == this) shared = nullptr;
}

Scene* StoryController::getSceneByType(StudentSceneModel* record, bool wrapped) const {
    // Only nextSceneWrappedWithPlanetsLayer can arrive here without a record, as nextScene handles
    // that case itself.
    if (record == nullptr) return StoryControllerNeighbours::buildPlanetsScene(SSC::kSceneKindShowWorldsToChooseScene->text());
    const std::string name = nameOf(record);
    const std::string type = typeOf(record);
    if (SSC::kSceneKindStoryScene->equals(type)) return StoryScene::scene(name);
    if (SSC::kSceneKindGameLevel->equals(type)) {
        // The same level record opens the planets map after a finished story scene (wrapped) but
        // the world map from nextScene, which passes false.
        return wrapped ? StoryControllerNeighbours::buildPlanetsScene(name) : StoryControllerNeighbours::buildMapScene(name);
    }
    if (SSC::kSceneKindPlanetsLayer->equals(type)) return StoryControllerNeighbours::buildPlanetsScene(name);
    if (SSC::kSceneKindPindroScene->equals(type)) return PindroScene::scene(name);
    if (SSC::kSceneKindVideoScene->equals(type)) return VideoScene::scene(name);
    // A type not listed above falls back to the choice of worlds, as a missing record does; a new
    // scene type needs its own branch.
    return StoryControllerNeighbours::buildPlanetsScene(SSC::kSceneKindShowWorldsToChooseScene->text());
}

Scene* StoryController::nextScene(bool /*wrapped*/) {
    BoxedInteger* id = learnerId();
    StudentSceneModel* record = currentSceneRecord();
    Scene* scene = nullptr;
    if (record != nullptr) {
        // The status is written before the scene is built and checked, so it changes even when the
        // duplicate check then answers null.
        FacadeFactory::getSharedStudentSceneFacadeInstance()->updateStatusForWithSceneNameTo(
            id, BoxedString::create(nameOf(record)), SSC::kStatusInProgress);
        scene = getSceneByType(record, false);
    } else {
        // This event is logged on every call made while no scene is left, not just the first.
        EventTracker::defaultTracker()->logMoveToStageWithInfoWithParameters(SSC::kAnalyticsStoryCompleted,
                                                                            nullptr, nullptr);
        scene = StoryControllerNeighbours::buildMapScene(SSC::kSceneKindGameLevel->text());
    }
    return nextSceneNoDuplicate(scene);
}

Scene* StoryController::nextSceneWrappedWithPlanetsLayer() {
    return nextSceneNoDuplicate(getSceneByType(currentSceneRecord(), true));
}

// Reads the pending scene at the moment of the call, so any pop or push that should count must
// come before it.
Scene* StoryController::nextSceneNoDuplicate(Scene* scene) {
    Scene* pending = director()->getPendingScene();
    if (pending == nullptr) {
        CLSLOG("StoryController: no scene change is pending; the next scene goes on");
        return scene;
    }
    const std::string pendingClass = mainLayerClassOf(pending);
    const std::string nextClass = mainLayerClassOf(scene);
    CLSLOG("StoryController: the pending scene shows \"%s\", the next one \"%s\"", pendingClass.c_str(),
           nextClass.c_str());
    // Only layer classes are compared, not scene names. With "PlanetsLayer" pending, another
    // "PlanetsLayer" is dropped, while a "GameLevel" goes on. A null next scene reads as "".
    if (pendingClass == nextClass) {
        CLSLOG("StoryController: the next scene would repeat the pending one; it is dropped");
        return nullptr;
    }
    CLSLOG("StoryController: the next scene differs from the pending one; it goes on");
    return scene;
}

void StoryController::onEndScene(BoxedString* sceneName) {
    // Holds the controller until the call ends, even if its last other reference goes away
    // meanwhile.
    RefPtr<StoryController> keep(this);
    // Completion must precede the lookup below, which reads the current record anew; otherwise the
    // scene that just ended would be opened again.
    FacadeFactory::getSharedStudentSceneFacadeInstance()->completeSceneAndMakeNextCurrentForWithSceneName(learnerId(),
                                                                                                        sceneName);
    // The pop comes before the next scene is built, so the duplicate check sees the director's
    // state after it.
    popWhenStacked();
    pushWhenMade(nextSceneWrappedWithPlanetsLayer());
}

void StoryController::onStartLevelWithPopScene(BoxedString* levelName, bool popRunningScene) {
    if (popRunningScene) popWhenStacked();
    // The store is updated before the loading scene is built, so the level is already the current
    // scene by then.
    FacadeFactory::getSharedStudentSceneFacadeInstance()->updateAttemptsAndMakeCurrentForWithSceneName(learnerId(),
                                                                                                     levelName);
    pushWhenMade(StoryControllerNeighbours::buildLevelLoadingScene(textOf(levelName)));
}

void StoryController::onStartNextLevel() {
    StudentSceneModel* record = currentSceneRecord();
    const std::string type = typeOf(record);
    if (record != nullptr && SSC::kSceneKindGameLevel->equals(type)) {
        // A current level is started again with its attempt counted, replacing the running scene.
        onStartLevelWithPopScene(BoxedString::create(nameOf(record)), true);
        return;
    }
    if (record != nullptr && SSC::kSceneKindPlanetsLayer->equals(type)) {
        if (runningSceneHoldsLayerOfClass(SSC::kSceneKindGameLevel->text())) {
            // Removes the running scene and the one beneath it. From three stacked scenes one
            // remains; from two, the second pop is skipped and the root stays.
            popWhenStacked();
            popWhenStacked();
            return;
        }
        // The planets map is already on screen, so neither the stack nor the store is touched.
        if (runningSceneHoldsLayerOfClass(SSC::kSceneKindPlanetsLayer->text())) return;
    }
    popWhenStacked();
    // Covers every other case, including no record: nextScene marks the record in progress, or
    // opens the world map once the story is over.
    pushWhenMade(nextScene(true));
}

Scene* StoryController::nextSceneSoloPlayerWithoutStory() {
    // Like the three functions below, this reads no learner record and skips the duplicate check;
    // they differ only in the game mode.
    return PindroScene::sceneWithMode(SSC::kPindroScene->text(), kGameModeSoloWithoutStory);
}

Scene* StoryController::nextSceneMultiplayerMultipleDevicesOnline() {
    return PindroScene::sceneWithMode(SSC::kPindroScene->text(), kGameModeOnline);
}

Scene* StoryController::nextSceneMultiplayerMultipleDevicesNearby() {
    return PindroScene::sceneWithMode(SSC::kPindroScene->text(), kGameModeNearbyDevices);
}

Scene* StoryController::nextSceneMultiplayerSingleDevice() {
    return PindroScene::sceneWithMode(SSC::kPindroScene->text(), kGameModeSplitScreen);
}
