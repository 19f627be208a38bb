/*
 * Plays a story scene by working through a list of frames read from JSON. Entering resets the
 * state, lays the land, loads the list and starts continueFrameExecution, which makes an executor
 * for the first frame, runs it and removes the frame. A blocking frame leaves the loop and stays
 * at the head of the list until its executor calls
 * endCurrentFrameAndContinueWithSceneDataExecutor. An empty list ends the scene through
 * StoryController. isPaused_ and isBlocked_ together decide whether a pause takes hold now or at
 * the next frame boundary.
 */
#include "levels/story/StoryScene.h"

#include <exception>

#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "app/CLSLOG.h"
#include "app/Session.h"
#include "app/TessavonRandom.h"
#include "board/SceneStrategy.h"
#include "board/SceneStrategyResolver.h"
#include "board/background/BackgroundLayer.h"
#include "board/controls/ControlsLayer.h"
#include "board/grid/LandGrid.h"
#include "characters/weather/Weather.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "levels/story/BaseSceneData.h"
#include "levels/story/FrameData.h"
#include "levels/story/FrameDataBuilder.h"
#include "levels/story/SceneFrameExecutorBuilder.h"
#include "levels/story/StoryController.h"
#include "levels/story/frames/SceneFrameExecutor.h"
#include "multiplayer/MessageGameBegin.h"
#include "services/EventTracker.h"

namespace {
constexpr int kLandRowOffset = 3;
constexpr int kLandRowsOnPage = 6;
constexpr int kLandColumns = 6;
const char* const kStoryWorld = "monster";

std::string typeOf(FrameData* frame) {
    return frame != nullptr && frame->getType() != nullptr ? frame->getType()->text() : std::string("(none)");
}
}  // namespace

StoryScene* StoryScene::create() { return makeAutoreleased<StoryScene>(); }

Scene* StoryScene::scene(const std::string& sceneName) {
    Scene* scene = Scene::create();
    StoryScene* layer = create();
    if (scene == nullptr || layer == nullptr) return scene;
    // The name selects the JSON file and labels the analytics events in onEnter, so it has to be
    // set before the scene is shown.
    layer->setName(sceneName);
    scene->addChild(layer, kStoryLayerZ, kStoryLayerTag);
    BackgroundLayer* background = BackgroundLayer::create();
    if (background != nullptr &&
        background->initForWorld(BoxedString::create(kStoryWorld), layer->getSzWin()) != nullptr) {
        scene->addChild(background, kBackgroundZ, kBackgroundTag);
    }
    if (ControlsLayer* controls = ControlsLayer::create()) {
        controls->addForwardButton();
        scene->addChild(controls, kControlsLayerZ, kControlsLayerTag);
    }
    return scene;
}

StoryScene::~StoryScene() {
    if (frames_) frames_->release();
    if (sceneData_) sceneData_->release();
    if (currentExecutor_) currentExecutor_->release();
    if (land_) land_->release();
}

bool StoryScene::init() {
    if (!TessavonLayerBase::init()) return false;
    setUserInteractionEnabled(true);
    return true;
}

void StoryScene::setFrames(RefArray* frames) { assignRetained(frames_, frames); }

void StoryScene::setSceneData(BaseSceneData* sceneData) { assignRetained(sceneData_, sceneData); }

void StoryScene::setCurrentExecutor(SceneFrameExecutor* executor) { assignRetained(currentExecutor_, executor); }

void StoryScene::setLand(LandGrid* land) { assignRetained(land_, land); }

// ---- entering and leaving

void StoryScene::onEnter() {
    TessavonLayerBase::onEnter();
    // Clears what an earlier entry added, so entering again does not stack a second land and
    // weather on the first; the frames also start over from the file.
    removeAllChildren(true);
    isPaused_ = false;
    isBlocked_ = false;
    hasEnded_ = false;

    BoxedInteger* learnerId = Session::getSharedInstance()->getLoggedInStudentId();
    AppStrategy* app = AppStrategyFactory::sharedInstance()->getAppStrategy();
    StudentSceneModel* record = app ? app->getCurrentSceneFor(learnerId, true) : nullptr;
    SceneStrategy* strategy = SceneStrategyResolver::getSharedInstance()->findStrategyFor(record);

    EventTracker* tracker = EventTracker::defaultTracker();
    tracker->logAnalyticsEventWithCategoryWithActionWithLabel(std::string("Story"), std::string("Start"), getName());
    tracker->logMoveToStageWithInfoWithParameters(std::string("StoryMode"), getName(), nullptr);

    addLand(strategy);
    setUserInteractionEnabled(true);

    // The first frame must start without data from an earlier run; its executor supplies the new
    // object.
    setSceneData(nullptr);
    bool readable = true;
    try {
        setFrames(FrameDataBuilder::getSharedInstance()->buildForSceneName(BoxedString::create(getName())));
    } catch (const std::exception& error) {
        CLSLOG("StoryScene: the story scene \"%s\" cannot be read (%s); it waits for the forward button",
               getName().c_str(), error.what());
        // The empty list replaces frames left from an earlier entry.
        setFrames(RefArray::create());
        readable = false;
    }

    stopIntroMusic();
    Weather::addWeather(this);
    // Running the loop on the empty list of an unreadable file would end the scene at once, and
    // the story would move on with nothing shown.
    if (readable) continueFrameExecution();
}

void StoryScene::onExit() {
    // The exit handlers below may drop the last outside reference to this layer while it is still
    // working.
    RefPtr<StoryScene> keep(this);
    TessavonLayerBase::onExit();
    // Only a frame still under way has an executor here, since endCurrentFrame clears it; this
    // gives that executor its chance to clean up.
    if (currentExecutor_ != nullptr) currentExecutor_->onBeforeEndExecution();
    if (sceneData_ != nullptr) sceneData_->onBeforeExit();
}

void StoryScene::addLand(SceneStrategy* strategy) {
    LandGrid* land = LandGrid::create();
    // Without a strategy for the record the land uses the same world as the background.
    BoxedString* world = strategy ? strategy->getWorldPathPrefix() : BoxedString::create(kStoryWorld);
    if (land == nullptr ||
        land->initWithParams(1, kLandColumns, topOverhead(), bottomOverhead(), true, world, kLandRowsOnPage,
                             getSzWin()) == nullptr) {
        // Drops the land of an earlier entry too, so land_ never points at a grid that is not part
        // of this visit.
        setLand(nullptr);
        return;
    }
    setLand(land);
    // Drawn anew on each entry, so the land can differ from one visit to the next.
    const int endIndex = TessavonRandom::getSharedInstance()->randomBetweenAnd(0, 5);
    land->addToParentOffsetEndIndexRows(this, kLandRowOffset, endIndex, kLandRowsOnPage);
}

// ---- the frame list

void StoryScene::continueFrameExecution() {
    // Ending the scene inside this call can release the layer, which is still in use until the
    // loop returns.
    RefPtr<StoryScene> keep(this);
    while (frames_ != nullptr && !frames_->empty()) {
        // Checked before a frame starts, so the frame stays in the list and runs after the resume.
        if (isPaused_) {
            pauseSceneIfRequired();
            return;
        }
        FrameData* frame = frames_->atAs<FrameData>(0);
        // Removing the frame from the list may release it, yet it is still needed after its
        // executor returns.
        RefPtr<FrameData> keepFrame(frame);
        const std::string type = typeOf(frame);
        setCurrentExecutor(SceneFrameExecutorBuilder::getSharedInstance()->buildForWithFrameData(this, frame));
        if (currentExecutor_ == nullptr) {
            CLSLOG("StoryScene: \"%s\" has no executor for the frame type \"%s\"; the frame is skipped",
                   getName().c_str(), type.c_str());
            // There is no executor to notify, so the frame is simply removed; without this the
            // loop would meet the same frame forever.
            frames_->removeAt(0);
            continue;
        }
        try {
            // Keeps the executor alive through its own call, even if currentExecutor_ is changed
            // meanwhile.
            RefPtr<SceneFrameExecutor> executor(currentExecutor_);
            // The returned data replaces the old and goes to the next frame. If the executor
            // throws, this assignment is not reached and the previous data stays.
            setSceneData(executor->executeForWithFrameDataWithSceneData(this, frame, sceneData_));
        } catch (const std::exception& error) {
            CLSLOG("StoryScene: the \"%s\" frame of \"%s\" is malformed (%s); the frame is skipped", type.c_str(),
                   getName().c_str(), error.what());
            endCurrentFrame();
            continue;
        }
        // With frames A, B (blocking) and C, A runs and is removed, then B runs and the method
        // returns with B and C listed. B's executor later reports back, B is removed, C runs, and
        // the empty list ends the scene.
        if (frame != nullptr && frame->getIsBlocking()) {
            onBlocked();
            return;
        }
        endCurrentFrame();
    }
    // A pause requested during the last frame holds back the ending; onResumeClicked calls this
    // method again, which finds the list empty and ends the scene.
    if (isPaused_) {
        pauseSceneIfRequired();
    } else {
        onEndScene();
    }
}

void StoryScene::onBlocked() {
    isBlocked_ = true;
    // A pause requested while the frame was executing takes effect here, as the loop will not come
    // round to check it.
    pauseSceneIfRequired();
}

void StoryScene::pauseSceneIfRequired() {
    if (isPaused_) SceneDirector::getInstance()->pause();
}

void StoryScene::endCurrentFrame() {
    RefPtr<SceneFrameExecutor> executor(currentExecutor_);
    // The executor is told first, while its frame is still at the head of the list and it is still
    // the current one.
    if (executor) executor->onBeforeEndExecution();
    if (frames_ != nullptr && !frames_->empty()) frames_->removeAt(0);
    setCurrentExecutor(nullptr);
}

void StoryScene::endCurrentFrameAndContinueWithSceneDataExecutor(FrameData* /*frame*/, SceneData* /*sceneData*/,
                                                                 SceneFrameExecutor* executor) {
    // Only the current executor may advance the list; a late or repeated call from an earlier one
    // would otherwise remove a frame that is not its own.
    if (executor == nullptr || executor != currentExecutor_) return;
    isBlocked_ = false;
    endCurrentFrame();
    continueFrameExecution();
}

void StoryScene::onEndScene() {
    // Both the finished list and the forward button lead here. A second pass would pop another
    // scene and complete the story step twice; onEnter lowers the flag again.
    if (hasEnded_) return;
    hasEnded_ = true;
    // The controller pops this scene, which may release the layer before the call returns.
    RefPtr<StoryScene> keep(this);
    const std::string name = getName();
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(std::string("Story"),
                                                                                    std::string("End"), name);
    StoryController::getSharedInstance()->onEndScene(BoxedString::create(name));
}

// ---- pause

bool StoryScene::shouldPauseImmediately() {
    // While frames are still executing this only records the wish, and the loop pauses the
    // director at the next boundary. True means a blocking frame is waiting, so the caller may
    // pause now.
    isPaused_ = true;
    return isBlocked_;
}

void StoryScene::onResumeClicked(RefCounted* sender) {
    RefPtr<StoryScene> keep(this);
    TessavonLayerBase::onResumeClicked(sender);
    isPaused_ = false;
    // A blocked scene is not continued here, because its waiting executor resumes the list itself;
    // running the loop now would execute the same frame twice.
    if (!isBlocked_) continueFrameExecution();
}

// ---- sound

void StoryScene::playSound(BoxedString* path) { TessavonLayerBase::playSound(path); }

// The qualified name is essential: an unqualified call would invoke this method again without end.
void StoryScene::playBackgroundMusic(BoxedString* path) { TessavonLayerBase::playBackgroundMusic(path); }

void StoryScene::stopBackgroundMusic() { TessavonLayerBase::stopBackgroundMusic(); }

// ---- GameController

void StoryScene::addChild(SceneNode* node, int z) { SceneNode::addChild(node, z); }

// Calls SceneNode's version directly, bypassing any override of addChild.
void StoryScene::addChildZ(SceneNode* node, int z) { SceneNode::addChild(node, z); }

void StoryScene::addChildZTag(SceneNode* node, int z, int tag) { SceneNode::addChild(node, z, tag); }

void StoryScene::removeChildCleanup(SceneNode* node, bool cleanup) { SceneNode::removeChild(node, cleanup); }

MessageGameBegin StoryScene::initializeGame() {
    MessageGameBegin message;
    // Only the type is set; the other fields keep what MessageGameBegin's own construction gives
    // them.
    message.messageType = 0;
    return message;
}
