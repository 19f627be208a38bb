/*
 * Plays the clip that belongs to the layer's name and turns the player's reports, the skip link,
 * the back key and an auto-pause into exits from the scene. The name has to be set before the
 * layer enters, because onEnter picks the clip by it, then builds the player and the link. A skip
 * only stops the player, so it leaves through the same listener as a finished clip. onExit reports
 * the play time and unsubscribes.
 */
#include "levels/story/VideoScene.h"

#include "app/AnalyticsConstants.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "app/SharedStringConstants.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentSceneFacade.h"
#include "engine/BoxedString.h"
#include "engine/EpochClock.h"
#include "engine/NotificationHub.h"
#include "engine/RefDictionary.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Touch.h"
#include "engine/VideoPlayer.h"
#include "levels/story/StoryController.h"
#include "services/EventTracker.h"
#include "ui/widgets/LabelWithUnderline.h"

namespace SSC = SharedStringConstants;

namespace {
const char* const kAutoPause = "trigger_autopause";
const char* const kBackButton = "trigger_backbutton";

void logVideoEvent(BoxedString* action, const std::string& sceneName) {
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(
        SSC::kAnalyticsVideoScene->text(), action->text(), sceneName);
}
}  // namespace

// Built on the first call and kept from then on, so the returned reference and its iterators stay
// valid. Keys must equal the layer's name exactly.
const std::map<std::string, std::string>& VideoScene::videoTable() {
    static const std::map<std::string, std::string> table = {
        {"ZavoCaptureScene", "Assets/video/QZ-Scene-1.mp4"},
        {"MonsterWorldEndScene", "Assets/video/QZ-Scene-2.mp4"},
        {"MagicWorldEndScene", "Assets/video/QZ-Scene-3.mp4"},
        {"FireWorldEndScene", "Assets/video/QZ-Scene-4.mp4"},
        {"LightWorldEndScene", "Assets/video/QZ-Scene-5.mp4"},
    };
    return table;
}

VideoScene* VideoScene::create() { return makeAutoreleased<VideoScene>(); }

Scene* VideoScene::scene(const std::string& sceneName) {
    Scene* scene = Scene::create();
    VideoScene* layer = create();
    if (scene == nullptr || layer == nullptr) return scene;
    layer->setName(sceneName);
    scene->addChild(layer, kLayerZ, kLayerTag);
    return scene;
}

bool VideoScene::init() { return TessavonLayerBase::init(); }

// Looks the player up by name on each call instead of keeping a pointer, so the result is null
// while the layer has no such child; callers test for that.
VideoPlayer* VideoScene::player() const { return dynamic_cast<VideoPlayer*>(getChildByName(kPlayerName)); }

void VideoScene::onEnter() {
    TessavonLayerBase::onEnter();
    CLSLOG("%s", "Entering now the video scene!");
    NotificationHub* hub = NotificationHub::getInstance();
    hub->addObserver(this, [this](RefCounted* sender) { onAutoPause(sender); }, kAutoPause);
    logVideoEvent(SSC::kAnalyticsStart, getName());

    // The layer can enter again after another scene covered it. Clearing first keeps a second
    // player and link from joining the old ones under the same names.
    removeAllChildren(true);
    hub->addObserver(this, [this](RefCounted* sender) { endSceneOnBack(sender); }, kBackButton);
    stopBackgroundMusic();

    const SizeF win = getSzWin();
    if (VideoPlayer* video = VideoPlayer::create()) {
        video->setName(kPlayerName);
        addChild(video);
        auto entry = videoTable().find(getName());
        if (entry == videoTable().end()) {
            CLSLOG("VideoScene: no story video for \"%s\"; the player reports it stopped", getName().c_str());
        } else {
            video->setFileName(getLocaleFileName(entry->second));
        }
        // In a 1000 x 600 window the frame is 900 x 540 around (500, 330), so it spans y 60 to 600
        // and leaves the bottom tenth to the skip link, centred at y 30.
        video->setContentSize(SizeF(win.width * 0.9f, win.height * 0.9f));
        video->setAnchorPoint(PointF(0.5f, 0.5f));
        video->setPosition(PointF(win.width * 0.5f, win.height * 0.55f));
        video->setKeepAspectRatioEnabled(true);
        video->setFullScreenEnabled(false);
        video->play();
        video->setEventListener([this](VideoPlayer*, VideoPlayer::EventType type) {
            if (type == VideoPlayer::EventType::COMPLETED) onPlayerEnded(true);
            if (type == VideoPlayer::EventType::STOPPED) onPlayerEnded(false);
        });
    }
    startTime_ = EpochClock::nowEpochSeconds();

    LabelWithUnderline* skip = LabelWithUnderline::buildLabelWithUnderline(NSLocalizedString2("Skip >>"));
    if (skip != nullptr) {
        skip->setPosition(PointF(win.width * 0.85f, win.height * 0.05f));
        skip->setAnchorPoint(PointF(0.5f, 0.5f));
        skip->setName(kSkipLinkName);
        addChild(skip);
    }
    setUserInteractionEnabled(true);
}

void VideoScene::onPlayerEnded(bool completed) {
    // Holds the layer to the end of the method, since the story controller's call can end the
    // scene that owns it; the log event after that call uses a copy of the name.
    RefPtr<VideoScene> keep(this);
    // The scene ends once, whatever the player reports afterwards.
    detachPlayerListener();
    const std::string name = getName();
    StoryController::getSharedInstance()->onEndScene(BoxedString::create(name));
    logVideoEvent(completed ? SSC::kAnalyticsEnd : SSC::kAnalyticsStopped, name);
}

void VideoScene::detachPlayerListener() {
    if (VideoPlayer* video = player()) video->setEventListener(nullptr);
}

bool VideoScene::touchBeganWithEvent(Touch* touch, InputEvent* event) {
    SceneNode* skip = getChildByName(kSkipLinkName);
    if (skip != nullptr && touch != nullptr) {
        // The tap area is three times the link's size each way and centred on it, which relies on
        // the link's anchor being its middle. A 100 x 20 link at (850, 30) answers from x 700 to
        // 1000 and y 0 to 60.
        const SizeF size = skip->getContentSize();
        const PointF at = skip->getPosition();
        const RectF area(at.x - 1.5f * size.width, at.y - 1.5f * size.height, 3.0f * size.width,
                         3.0f * size.height);
        if (area.containsPoint(toNodeSpace(touch->getLocation()))) {
            onSkipButtonClicked();
            return true;
        }
    }
    return TessavonLayerBase::touchBeganWithEvent(touch, event);
}

// Does not end the scene itself: the player's STOPPED report does, through onPlayerEnded(false),
// so a skip logs the tap first and the stop after it.
void VideoScene::onSkipButtonClicked() {
    logVideoEvent(SSC::kAnalyticsSkipButtonTapped, getName());
    if (VideoPlayer* video = player()) video->stop();
}

void VideoScene::endSceneOnBack(RefCounted* /*sender*/) {
    CLSLOG("%s", "Back button handling on the video scene!");
    detachPlayerListener();
    FacadeFactory::getSharedStudentSceneFacadeInstance()->completeSceneAndMakeNextCurrentForWithSceneName(
        Session::getSharedInstance()->getLoggedInStudentId(), BoxedString::create(getName()));
}

void VideoScene::onAutoPause(RefCounted* /*sender*/) {
    CLSLOG("%s", "Since we cant pause and resume the video I am going to pop the scene");
    detachPlayerListener();
    SceneDirector* director = SceneDirector::getInstance();
    if (director->getSceneCount() >= 2) director->popScene();
}

RefDictionary* VideoScene::getLevelProperties() {
    RefDictionary* properties = RefDictionary::create();
    properties->set(AnalyticsConstants::kEventName, BoxedString::create(AnalyticsConstants::kLevelPlayed));
    properties->set(AnalyticsConstants::kName, BoxedString::create(getName()));
    // startTime_ is set on each entry, so this covers the latest stay only: entered at 100 and
    // left at 142 gives "42".
    const long long seconds = static_cast<long long>(EpochClock::nowEpochSeconds() - startTime_);
    properties->set(AnalyticsConstants::kDuration, BoxedString::create(std::to_string(static_cast<int>(seconds))));
    return properties;
}

void VideoScene::onExit() {
    RefPtr<VideoScene> keep(this);
    TessavonLayerBase::onExit();
    NotificationHub* hub = NotificationHub::getInstance();
    hub->post(AnalyticsConstants::kRaiseEvent, getLevelProperties());
    // The observers' lambdas hold a bare pointer to the layer, so they must be gone before it is
    // destroyed. The names have to match those used in onEnter.
    hub->removeObserver(this, kAutoPause);
    hub->removeObserver(this, kBackButton);
    CLSLOG("%s", "Exiting now the video scene!");
}
