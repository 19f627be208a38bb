#include "app/GameApplication.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "app/AnalyticsConstants.h"
#include "app/AppDetails.h"
#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "app/CLSLOG.h"
#include "app/ConfigurationApplication.h"
#include "app/JNIHelper.h"
#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "app/SettingsKeys.h"
#include "app/SharedStringConstants.h"
#include "app/TessavonAssetManager.h"
#include "app/TessavonConfiguration.h"
#include "app/TessavonUtil.h"
#include "board/BoardAnswers.h"
#include "app/AppConfiguration.h"
#include "data/SQLDataStore.h"
#include "data/models/StudentModel.h"
#include "data/migrations/AppMigrator.h"
#include "data/sql/SqlException.h"
#include "engine/BoxedString.h"
#include "engine/EngineThread.h"
#include "engine/EventDispatcher.h"
#include "engine/FileAccess.h"
#include "engine/FrameGuard.h"
#include "engine/GLView.h"
#include "engine/KeyListener.h"
#include "engine/NotificationHub.h"
#include "engine/RefDictionary.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SpriteFrameCache.h"
#include "engine/WriteBatch.h"
#include "levels/story/StoryAnswers.h"
#include "parents/ParentsAnswers.h"
#include "platform/PlatformConfig.h"
#include "screens/ToolkitAnswers.h"
#include "services/EventTracker.h"
#include "services/OutreachAnswers.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/Listener.h"

namespace {
const char* const kTriggerAutoPause = "trigger_autopause";
const char* const kTriggerAutoUnpause = "trigger_autounpause";
const char* const kTriggerBackButton = "trigger_backbutton";
const int kBackKeyPriority = 30;

// Children of the running scene that the back key removes, in this order.
const int kLoadingLayerTag = 302023;
const int kLevelLayerTag = 8888;
const int kLeftHalfTag = 1000;
const int kRightHalfTag = 1001;

const float kPhoneWideThreshold = 1136.0f;
const float kPhoneSmallThreshold = 480.0f;

// A database put in place of the learner's (a failed migration, a corrupt
// file) no longer holds the learner the settings keep logged in.
void logOutALearnerTheDatabaseLacks() {
    Session* session = Session::getSharedInstance();
    if (!session->isStudentLoggedIn()) return;
    StudentModel* learner = session->getLoggedInStudent();
    const std::string login = session->getLoggedInStudentLogin()->text();
    if (learner != nullptr && learner->getLogin() != nullptr && learner->getLogin()->text() == login) return;
    CLSLOG("The logged-in learner (id %d) is not in the learner database: logged out",
           session->getLoggedInStudentId()->getValue());
    session->terminateSession();
}

void logFailedStep(const char* step, const char* what) {
    CLSLOG("The step \"%s\" stopped: %s; the application goes on", step, what);
}

// After the learner database was put in place of the damaged one.
void checkTheLoggedInLearnerAgain() {
    try {
        logOutALearnerTheDatabaseLacks();
    } catch (const std::exception& error) {
        logFailedStep("check the logged-in learner", error.what());
    }
}

// One step of the launch, of the return to the foreground or of the move to
// the background: no exception leaves it. Damage SQLite reports in the learner
// database puts the shipped database in its place, and the step runs once more
// on it; when that fails too, the run goes on in memory.
template <class Step>
void runStep(const char* step, Step&& work) {
    // What the step writes is durable when it returns: settings in one
    // commit, each of the Java side's stores rewritten once.
    WriteBatch writes;
    try {
        work();
        return;
    } catch (const SqlException& error) {
        if (!SQLDataStore::isCorruption(error)) return logFailedStep(step, error.what());
        const bool replaced =
            SQLDataStore::replaceDamagedDatabase(std::string("found by the step \"") + step + "\": " + error.what());
        checkTheLoggedInLearnerAgain();
        if (!replaced) return;
    } catch (const std::exception& error) {
        return logFailedStep(step, error.what());
    } catch (...) {
        return logFailedStep(step, "an exception of unknown type");
    }
    try {
        work();
    } catch (const SqlException& error) {
        logFailedStep(step, error.what());
        SQLDataStore::continueInMemory(std::string("the installed database failed too: ") + error.what());
        checkTheLoggedInLearnerAgain();
    } catch (const std::exception& error) {
        logFailedStep(step, error.what());
    } catch (...) {
        logFailedStep(step, "an exception of unknown type");
    }
}
// What a frame's work let escape, after FrameGuard logged it: a failed
// statement is counted for callers that asked for a game, and damage SQLite
// reports in the learner database is handled as at launch (the file kept
// aside, the shipped one installed).
void onFrameWorkFailed() {
    try {
        throw;
    } catch (const SqlException& error) {
        SQLDataStore::noteEscapedFailure(error.what());
        if (!SQLDataStore::isCorruption(error)) return;
        SQLDataStore::replaceDamagedDatabase(std::string("found during play: ") + error.what());
        checkTheLoggedInLearnerAgain();
    } catch (...) {
    }
}
}  // namespace

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs() {
    GLContextAttrs attrs{8, 8, 8, 8, 24, 8, 0};
    GLView::setGLContextAttrs(attrs);
}

float GameApplication::designHeightFor(float frameHeight, float dpi) {
    const float physicalHeight = frameHeight / dpi;
    return std::round(((physicalHeight - 5.82f) * 0.35f / 5.82f + 1.0f) * 768.0f);
}

std::vector<std::string> GameApplication::searchOrderFor(bool largeTablet, bool tablet, float largerSide) {
    if (largeTablet) return {"androidlargetab", "ipad", "iphone5hd", "iphonehd", "iphone", "hd"};
    if (tablet) return {"ipad", "iphone5hd", "iphonehd", "iphone", "hd"};
    if (largerSide > kPhoneWideThreshold) return {"iphone5hd", "iphonehd", "iphone", "hd"};
    if (largerSide > kPhoneSmallThreshold) return {"iphonehd", "iphone", "hd"};
    return {"iphone", "hd"};
}

std::vector<std::string> GameApplication::commonSpriteSheets(bool multiplayerEdition) {
    std::vector<std::string> sheets = {
        "Assets/image/tessavon/buttons/pixelbuttons.plist",
        "Assets/image/tessavon/buttons/buttons.plist",
        "Assets/image/tessavon/controlbuttons/control-buttons.plist",
        "Assets/image/activities/math/pindromenu/candies/candies.plist",
        "Assets/image/tessavon/allWorlds/life/life.plist",
        "Assets/image/tessavon/geometry/geometry.plist",
        "Assets/image/tessavon/fractions/fractions.plist",
    };
    if (multiplayerEdition) {
        sheets.push_back("Assets/image/tessavon/monster/land/Rows.plist");
        sheets.push_back("Assets/image/tessavon/magic/land/Rows.plist");
        sheets.push_back("Assets/image/tessavon/fire/land/Rows.plist");
        sheets.push_back("Assets/image/tessavon/light/land/Rows.plist");
    }
    return sheets;
}

bool GameApplication::applicationDidFinishLaunching() {
    // The launch is one step for the stores, with the first frame: nothing is
    // shown before that frame is drawn, so their writes become durable
    // together when it ends (the Java side's stores rewritten once, the
    // settings in one commit, a new database or settings file written whole).
    // The learner database commits each statement of an installed file.
    auto launchWrites = std::make_unique<WriteBatch>();
    FrameGuard::setListener(onFrameWorkFailed);
    SceneDirector* director = SceneDirector::getInstance();
    GLView* view = director->getOpenGLView();
    if (view == nullptr) {
        view = GLView::create("quazzle-2");
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0 / 60.0);

    // Landscape: the larger side is the width.
    SizeF frame = view->getFrameSize();
    float width = frame.width;
    float height = frame.height;
    if (width < height) std::swap(width, height);
    const float dpi = static_cast<float>(view->getDeviceDpi());
    const float designHeight = designHeightFor(height, dpi);
    const float designWidth = width * designHeight / height;
    view->setDesignResolutionSize(designWidth, designHeight, ResolutionPolicy::NoBorder);
    director->setContentScaleFactor(height / designHeight);
    const float largerSide = std::max(width, height);
    CLSLOG("Frame %.0fx%.0f at %.0f dpi: physical height %.4f in, design %.3fx%.0f, content scale %.4f, larger side %.0f",
           width, height, dpi, height / dpi, designWidth, designHeight, height / designHeight, largerSide);

    TessavonUtil* util = TessavonUtil::getSharedInstance();
    const bool largeTablet = util->isLargeTablet();
    const bool tablet = !largeTablet && util->isTablet();
    std::vector<std::string> order = searchOrderFor(largeTablet, tablet, largerSide);
    CLSLOG("Device class %s for frame %.0fx%.0f", order.front().c_str(), width, height);
    FileAccess::getInstance()->setSearchResolutionsOrder(order);

    runStep("preload the common sprite sheets", [] {
        for (const std::string& sheet : commonSpriteSheets(AppDetails::isMPPaidApp())) {
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        }
    });
    runStep("open the learner store", [] {
        AppMigrator::getMigrator()->migrate();
        SQLDataStore::bootstrapPersistantStoreIfRequired(false);
        logOutALearnerTheDatabaseLacks();
    });
    runStep("start analytics",
            [this] { EventTracker::defaultTracker()->startTrackingWithLaunchOptions(this, RefDictionary::create()); });
    runStep("apply the configuration store", [this] { loadTessavonConfigurations(); });
    runStep("first use of the app", [] {
        if (!tessavon::configuration::AppConfiguration::getInstance()->isFirstUsageOfApp()) return;
        RefDictionary* properties =
            tessavon::analytics::Listener::getEventProperties(AnalyticsConstants::kFirstLaunch);
        properties->set(AnalyticsConstants::kInstallationTimestamp,
                        BoxedString::create(tessavon::analytics::Analytics::getInstance()->getAppInstallationTimestamp()));
        NotificationHub::getInstance()->post(AnalyticsConstants::kRaiseEvent, properties);
        LocalizationSystem::sharedLocalSystem()->setLanguageEnglishUSIfDeviceLanguageEnglishUS();
    });
    runStep("locale assets", [] { TessavonAssetManager::getInstance()->init(); });
    // The pause menu and the parental gates of every screen from here on.
    runStep("toolkit answers", [] { ToolkitAnswers::install(); });
    // The story's restart, next level and forward button for every screen from here on.
    runStep("story answers", [] { StoryAnswers::install(); });
    // The characters' health bars and the report of a quit board.
    runStep("board answers", [] { BoardAnswers::install(); });
    // The learner's skill filter after a login and over a game.
    runStep("parents' answers", [] { ParentsAnswers::install(); });
    // The first run's intro and the locale download decision and screens.
    runStep("outreach answers", [] { OutreachAnswers::install(); });
    runStep("first scene", [this] { redirectToLaunchScreen(); });
    runStep("back key", [this] { setupBackButtonHandling(); });
    runStep("count the app use", [] { tessavon::configuration::AppConfiguration::getInstance()->incrementAppUsage(); });
    runStep("hand-over from a sibling app", [this] { loadSourceAppData(); });
    director->keepWritesUntilTheNextFrameEnds(std::move(launchWrites));
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    CLSLOG("Application entered the background");
    runStep("pause the game", [] { NotificationHub::getInstance()->post(kTriggerAutoPause); });
    SceneDirector::getInstance()->stopAnimation();
    runStep("analytics to the background", [] { EventTracker::defaultTracker()->onEnterBackground(); });
    runStep("pause the music", [] { TessavonUtil::getSharedInstance()->pauseBackgroundMusic(); });
    // Left before the first frame: no frame ends the launch's writes.
    SceneDirector::getInstance()->endKeptWrites();
}

void GameApplication::applicationWillEnterForeground() {
    CLSLOG("Application will enter the foreground");
    SceneDirector::getInstance()->startAnimation();
    runStep("resume the music", [] { TessavonUtil::getSharedInstance()->unPauseBackgroundMusic(); });
    runStep("analytics to the foreground", [] { EventTracker::defaultTracker()->onBecomeActive(); });
    runStep("apply the configuration store", [this] { loadTessavonConfigurations(); });
    runStep("hand-over from a sibling app", [this] { loadSourceAppData(); });
}

void GameApplication::loadTessavonConfigurations() { ConfigurationApplication::loadTessavonConfigurations(); }

void GameApplication::redirectToLaunchScreen() {
    Scene* scene = AppStrategyFactory::sharedInstance()->getAppStrategy()->getLaunchScreen(BoxedString::create("Launch"));
    if (scene == nullptr) {
        CLSLOG("No launch screen: nothing runs");
        return;
    }
    SceneDirector* director = SceneDirector::getInstance();
    if (director->getRunningScene() != nullptr) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

void GameApplication::setupBackButtonHandling() {
    KeyListener* listener = KeyListener::create();
    listener->onKeyReleased = [this](int keyCode, InputEvent* event) { onBackKeyReleased(keyCode, event); };
    SceneDirector::getInstance()->getEventDispatcher()->addListener(listener, kBackKeyPriority);
}

void GameApplication::onBackKeyReleased(int keyCode, InputEvent*) {
    CLSLOG("Key released: %d", keyCode);
    if (keyCode != KeyListener::kKeyBack) return;

    SceneDirector* director = SceneDirector::getInstance();
    Scene* scene = director->getRunningScene();
    NotificationHub* hub = NotificationHub::getInstance();
    if (scene != nullptr &&
        (scene->getChildByName("Home") != nullptr || scene->getChildByName("convertWebPToPngLayer") != nullptr)) {
        CLSLOG("Back key at home: handing over to the launcher");
        JNIHelper::invokeBoolMethod("navigateToHome", PlatformConfig::kActivityClassPath);
        return;
    }
    if (scene != nullptr && scene->getChildByName("PauseMenu") != nullptr) {
        CLSLOG("Back key over the pause menu");
        hub->post(kTriggerAutoUnpause);
        return;
    }
    if (scene != nullptr && (scene->getChildByName("controlsLayer") != nullptr ||
                             scene->getName() == SharedStringConstants::kPindroSceneParent->text())) {
        CLSLOG("Back key during a game");
        hub->post(kTriggerAutoPause);
        return;
    }
    CLSLOG("Back key: leaving the scene");
    hub->post(kTriggerBackButton);
    if (scene != nullptr) {
        for (int tag : {kLoadingLayerTag, kLevelLayerTag, kLeftHalfTag, kRightHalfTag}) {
            if (SceneNode* child = scene->getChildByTag(tag)) child->removeFromParent();
        }
    }
    EngineThread::post([] {
        SceneDirector* d = SceneDirector::getInstance();
        if (d->getStackDepth() >= 2) d->popScene();
    });
}

void GameApplication::loadSourceAppData() {
    if (!AppDetails::isMPPaidApp()) return;
    auto* configuration = tessavon::configuration::AppConfiguration::getInstance();
    if (!configuration->loadSourceAppData()) return;
    tessavon::configuration::SourceAppDetails* details = configuration->getSourceAppDetails();
    if (details == nullptr) return;
    TessavonConfiguration::setAudioEnabledEnabled(SettingsKeys::kMusic, details->getMusicSetting());
    TessavonConfiguration::setAudioEnabledEnabled(SettingsKeys::kSound, details->getSoundSetting());
    RefDictionary* properties = tessavon::analytics::Listener::getEventProperties(AnalyticsConstants::kOtherAppOpened);
    properties->set(AnalyticsConstants::kSourceAppCode, BoxedString::create(details->getSourceAppCode()));
    NotificationHub::getInstance()->post(AnalyticsConstants::kRaiseEvent, properties);
    TessavonUtil* util = TessavonUtil::getSharedInstance();
    util->refreshAudioSettings();
    util->backgroundMusicEnabled(Session::getSharedInstance()->getBackgroundMusic());
    SceneDirector* director = SceneDirector::getInstance();
    if (director->getRunningScene() == nullptr) return;
    director->popToRootScene();
    if (Scene* home = AppStrategyFactory::sharedInstance()->getAppStrategy()->getHomeScreen()) director->replaceScene(home);
}
