/*
 * Holds the stage during the first run until the intro is over, then hands over to the home scene.
 * onEnter sets up background, music and progress bar and adds the intro layer above them; the end
 * of the intro, or the lack of one, reaches onIntroLayerExit, which sets introEnded_ and calls
 * moveToHome. That flag is what lets moveToHome go ahead, so the order of the two steps matters.
 */
#include "screens/launch/ConvertWebpToPng.h"

#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "board/counters/ProgressBarCandyCounter.h"
#include "engine/BoxedString.h"
#include "engine/RefDictionary.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "parents/SkillFilterDoneDelegate.h"
#include "screens/ScreenNeighbours.h"
#include "multiplayer/HomeMultiplayer.h"
#include "screens/home/HomeQZ2Story.h"
#include "ui/FontUtil.h"

namespace {
const char* const kBackground = "Assets/image/tessavon/login/backgrounds/background.png";
const char* const kMapMusic = "Assets/audio/music/map/MarimbaMapFinal.aac";
}  // namespace

Scene* ConvertWebpToPng::scene() {
    Scene* scene = Scene::create();
    if (ConvertWebpToPng* layer = create()) {
        layer->setName(kLayerName);
        scene->addChild(layer);
    }
    return scene;
}

ConvertWebpToPng* ConvertWebpToPng::create() { return makeAutoreleased<ConvertWebpToPng>(); }

RefDictionary* ConvertWebpToPng::getAppFirstLaunchProperties() {
    RefDictionary* properties = RefDictionary::create();
    properties->set("EventName", BoxedString::create("First Launch"));
    // This extra reference belongs to the caller, who must release it after use.
    properties->retain();
    return properties;
}

ConvertWebpToPng::~ConvertWebpToPng() { assignRetained(progressBar_, static_cast<ProgressBarCandyCounter*>(nullptr)); }

bool ConvertWebpToPng::init() {
    if (!TessavonLayerBase::init()) return false;
    introEnded_ = false;
    return true;
}

void ConvertWebpToPng::onEnter() {
    TessavonLayerBase::onEnter();
    CLSLOG("Converting onEnter");
    setupBackgroundMode(BoxedString::create(kBackground), 3);
    playBackgroundMusic(BoxedString::create(kMapMusic));
    addProgressBar();
    if (progressBar_ != nullptr) progressBar_->updateAndTotalCandiesToCollectAndTagAndIsVisible(0, 1, kProgressBarTag, true);
    if (SceneNode* intro = ScreenNeighbours::buildIntroLayer()) {
        addChild(intro, kIntroZ);
    } else {
        // No overlay to wait for: the home follows on the next frame.
        performSelectorWithObjectAfterDelay(selector_void(ConvertWebpToPng::onIntroLayerExit), 0.0f);
    }
    setUserInteractionEnabled(true);
}

void ConvertWebpToPng::addProgressBar() {
    const SizeF win = getSzWin();
    ProgressBarCandyCounter* bar = ProgressBarCandyCounter::create();
    // A bar that cannot be made or initialised is dropped and progressBar_ is left as it was,
    // which is why onEnter tests it before use.
    if (bar == nullptr || bar->init(0, 8, win.width / 2, win.height / 6, BoxedString::create("long")) == nullptr) return;
    if (Sprite* background = bar->getProgressBackground()) {
        const float width = background->getContentSize().width;
        // Makes the bar 80 per cent of the window wide: a background 1000 wide in a window 1024
        // wide gives a scale of 0.8192. Without a measurable background the scale is left alone.
        if (width > 0) bar->setScale(0.8f * win.width / width);
    }
    bar->addToParentZ(this, 2);
    assignRetained(progressBar_, bar);
}

void ConvertWebpToPng::addHeader() {
    const SizeF win = getSzWin();
    TextLabel* label = TextLabel::create(getLocaleText("Please wait while we get ready..."),
                                         FontUtil::headerFont()->text(), static_cast<float>(FontUtil::largeFontSize()));
    label->setColor(ColorRgb(255, 255, 255));
    label->setPosition(win.width / 2, 0.9f * win.height);
    addChild(label, 3, kHeaderTag);
}

void ConvertWebpToPng::onIntroLayerExit() {
    // Must be set before the call below, which returns at once while it is false.
    introEnded_ = true;
    moveToHome();
}

void ConvertWebpToPng::moveToHome() {
    if (!introEnded_) return;
    Scene* home = AppDetails::isMPPaidApp() ? HomeMultiplayer::scene(true) : HomeQZ2Story::scene(true);
    SceneDirector* director = SceneDirector::getInstance();
    // The home takes this screen's place first and the skill filter is pushed afterwards, so
    // popping the filter uncovers the home and not the waiting screen.
    director->replaceScene(home);
    // Both editions' homes are looked up under the same child name. If the child is missing or is
    // not such a delegate, the filter scene is built with a null one.
    auto* delegate = dynamic_cast<SkillFilterDoneDelegate*>(home->getChildByName(HomeQZ2Story::kHomeName));
    if (Scene* skillFilter = ScreenNeighbours::buildLoginSkillFilterScene(delegate)) director->pushScene(skillFilter);
}

void ConvertWebpToPng::onExit() {
    TessavonLayerBase::onExit();
    // The bar is taken off the screen before the reference is dropped, and the pointer ends up
    // null, so the destructor has nothing left to release.
    if (progressBar_ != nullptr) progressBar_->removeFromParent();
    assignRetained(progressBar_, static_cast<ProgressBarCandyCounter*>(nullptr));
}
