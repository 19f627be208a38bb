// The application's start on the desktop platform: design resolution, the
// resource search order per device class, the common sprite sheets, the
// background and foreground handlers and the back key.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/GameApplication.h"
#include "data/SQLDataStore.h"
#include "engine/AudioPlayer.h"
#include "engine/FileAccess.h"
#include "engine/WriteBatch.h"
#include "engine/GLView.h"
#include "engine/KeyListener.h"
#include "engine/Layer.h"
#include "engine/NotificationHub.h"
#include "engine/PlatformHarness.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrameCache.h"
#include "app/LocalizationSystem.h"
#include "platform/DesktopJavaSide.h"
#include "screens/gate/NumericParentalGateScene.h"
#include "screens/settings/ButtonsPanelScene.h"
#include "services/ServerSettings.h"
#include "support/EngineFixture.h"
#include "ui/LayerBaseNeighbours.h"

namespace {

// Width and height are the frame in pixels as the device reports it, so a portrait frame is given
// with the smaller number first. The default package is the story edition.
struct Device {
    int width;
    int height;
    int dpi;
    bool tablet;
    bool largeTablet;
    std::string package = "com.tessavon.quazzle2";
};

// One launch of the application on a fresh desktop platform.
class LaunchedApp {
public:
    explicit LaunchedApp(const Device& device) {
        // The launch must begin on a clean engine, because the singletons keep what an earlier
        // test left in them.
        EngineFixture::resetEngine();
        PlatformHarness::Config config;
        config.frameWidth = device.width;
        config.frameHeight = device.height;
        config.dpi = device.dpi;
        config.packageId = device.package;
        config.isTablet = device.tablet;
        config.isLargeTablet = device.largeTablet;
        config.assetRoot = Q2_ASSETS_DIR;
        // Registered before the harness is built, so that the harness finds it when it sets up the
        // Java side. The lambda captures nothing and works from the configuration it is handed, so
        // it does not depend on locals of this constructor.
        PlatformHarness::setJavaSideInstaller([](const PlatformHarness::Config& c) {
            DesktopJavaSideConfig java;
            java.packageName = c.packageId;
            java.isTablet = c.isTablet;
            java.isLargeTablet = c.isLargeTablet;
            java.echoLogToStandardOutput = false;
            DesktopJavaSide::instance().install(java);
        });
        // No view is carried over from an earlier launch, so the view the tests inspect belongs to
        // this one.
        SceneDirector::getInstance()->setOpenGLView(nullptr);
        harness = std::make_unique<PlatformHarness>(config);
        app = std::make_unique<GameApplication>();
        // Recording starts before the launch and so takes in its notifications too. A test that
        // compares exact posts clears the record just before its own action.
        NotificationHub::getInstance()->setRecording(true);
        // Kept as a flag because a fatal assertion cannot be used in a constructor; a test that
        // depends on the launch asserts it.
        started = harness->start(*app);
    }
    // Stores and caches are closed while the application and the harness still exist. The
    // application then goes before the harness it was started on, and the file access and engine
    // resets come last. Each launch can therefore be followed by another in the same process, even
    // within one test.
    ~LaunchedApp() {
        NotificationHub::getInstance()->setRecording(false);
        SQLDataStore::closeForTesting();
        SettingsStore::getInstance()->close();
        SpriteFrameCache::getInstance()->reset();
        ServerSettings::destroyInstance();
        LocalizationSystem::destroyInstance();
        app.reset();
        harness.reset();
        PlatformHarness::setJavaSideInstaller(nullptr);
        LayerBaseNeighbours::reset();
        FileAccess::getInstance()->reset();
        EngineFixture::resetEngine();
    }
    // The names alone, in the order they were posted, so a test can compare the whole sequence and
    // notice an extra or repeated post.
    std::vector<std::string> posted() const {
        std::vector<std::string> names;
        for (const auto& post : NotificationHub::getInstance()->recordedPosts()) names.push_back(post.name);
        return names;
    }

    std::unique_ptr<PlatformHarness> harness;
    std::unique_ptr<GameApplication> app;
    bool started = false;
};

// The design figures are in design units, contentScale is frame pixels per design unit, and the
// folders in order are written without the trailing slash that the file access keeps.
struct LaunchCase {
    const char* name;
    Device device;
    float designWidth;
    float designHeight;
    float contentScale;
    std::vector<std::string> order;
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.name; }

class LaunchFigures : public ::testing::TestWithParam<LaunchCase> {};

// The three figures hang together. For 1920 x 1080 at 420 dpi the design height is 618, the width
// keeps the frame's shape (1920 * 618 / 1080 = 1098.667) and the content scale is 1080 / 618 =
// 1.7476. Height is a whole number and compared exactly; the two quotients get a tolerance.
TEST_P(LaunchFigures, DesignResolutionAndSearchOrder) {
    const LaunchCase& c = GetParam();
    LaunchedApp launched(c.device);
    ASSERT_TRUE(launched.started);
    SceneDirector* director = SceneDirector::getInstance();
    GLView* view = director->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "quazzle-2");
    EXPECT_NEAR(view->getDesignResolutionSize().width, c.designWidth, 0.001f);
    EXPECT_EQ(view->getDesignResolutionSize().height, c.designHeight);
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::NoBorder);
    EXPECT_NEAR(director->getContentScaleFactor(), c.contentScale, 0.0001f);
    // One second is 1000000 microseconds; divided by 60 that is 16666.67, rounded up here.
    EXPECT_EQ(director->getAnimationIntervalMicros(), 16667);  // 60 frames per second
    std::vector<std::string> expected;
    for (const auto& folder : c.order) expected.push_back(folder + "/");
    EXPECT_EQ(FileAccess::getInstance()->getSearchResolutionsOrder(), expected);
}

// The portrait phone expects the same figures as the landscape one, so the orientation of the
// reported frame makes no difference. Each search order is a tail of the large tablet's: a plain
// tablet drops the first folder, a big phone two and the small phone three. A missing picture is
// thus looked for in ever more general folders.
INSTANTIATE_TEST_SUITE_P(
    Devices, LaunchFigures,
    ::testing::Values(
        LaunchCase{"Phone1080p", {1920, 1080, 420, false, false}, 1098.667f, 618, 1.7476f,
                   {"iphone5hd", "iphonehd", "iphone", "hd"}},
        LaunchCase{"Phone1080pPortrait", {1080, 1920, 420, false, false}, 1098.667f, 618, 1.7476f,
                   {"iphone5hd", "iphonehd", "iphone", "hd"}},
        LaunchCase{"Tablet", {2048, 1536, 264, true, false}, 1024, 768, 2.0f,
                   {"ipad", "iphone5hd", "iphonehd", "iphone", "hd"}},
        LaunchCase{"LargeTablet", {2048, 1536, 264, true, true}, 1024, 768, 2.0f,
                   {"androidlargetab", "ipad", "iphone5hd", "iphonehd", "iphone", "hd"}},
        LaunchCase{"SmallPhone", {800, 480, 240, false, false}, 986.667f, 592, 480.0f / 592.0f,
                   {"iphonehd", "iphone", "hd"}}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

// Pairs of values on either side of each limit: 1137 gets the iphone5hd folder but 1136 does not,
// and 481 gets iphonehd but 480 does not. Crossing a limit adds one folder at the front, hence the
// counts 4, 3 and 2; "hd" stays last throughout.
TEST(LaunchSearchOrder, PhoneThresholdsAreStrict) {
    struct Case {
        float largerSide;
        const char* first;
        std::size_t folders;
    };
    for (const Case& c : {Case{1137, "iphone5hd", 4}, Case{1136, "iphonehd", 3}, Case{481, "iphonehd", 3},
                          Case{480, "iphone", 2}, Case{320, "iphone", 2}}) {
        auto order = GameApplication::searchOrderFor(false, false, c.largerSide);
        ASSERT_EQ(order.size(), c.folders) << c.largerSide;
        EXPECT_EQ(order.front(), c.first) << c.largerSide;
        EXPECT_EQ(order.back(), "hd");
    }
    // A large tablet is never taken for a plain tablet.
    EXPECT_EQ(GameApplication::searchOrderFor(true, true, 2048).front(), "androidlargetab");
}

// Rounding gives whole heights, so exact float comparison is sound here. Simply cutting off the
// fraction would turn 617.96 into 617 and fail the first line.
TEST(LaunchDesignHeight, RoundsToTheNearestInteger) {
    EXPECT_EQ(GameApplication::designHeightFor(1080, 420), 618.0f);  // 617.96
    EXPECT_EQ(GameApplication::designHeightFor(1536, 264), 768.0f);
    EXPECT_EQ(GameApplication::designHeightFor(480, 240), 592.0f);
}

TEST(LaunchSpriteSheets, CommonSheetsInOrderAndLandRowsInTheMultiplayerEdition) {
    const std::vector<std::string> story = {
        "Assets/image/tessavon/buttons/pixelbuttons.plist",
        "Assets/image/tessavon/buttons/buttons.plist",
        "Assets/image/tessavon/controlbuttons/control-buttons.plist",
        "Assets/image/activities/math/pindromenu/candies/candies.plist",
        "Assets/image/tessavon/allWorlds/life/life.plist",
        "Assets/image/tessavon/geometry/geometry.plist",
        "Assets/image/tessavon/fractions/fractions.plist",
    };
    {
        // Each launch has a block of its own, so its destructor resets the sprite frame cache
        // before the next launch starts; otherwise the second list would also contain the first
        // launch's requests.
        LaunchedApp launched({1920, 1080, 420, false, false});
        EXPECT_EQ(SpriteFrameCache::getInstance()->requestedSheets(), story);
    }
    {
        LaunchedApp launched({1920, 1080, 420, false, false, "com.tessavon.quazzle_2_mp"});
        std::vector<std::string> multiplayer = story;
        // The rows of the four worlds follow the common sheets, in the order of the story; the
        // comparison covers order as well as content.
        for (const char* world : {"monster", "magic", "fire", "light"}) {
            multiplayer.push_back(std::string("Assets/image/tessavon/") + world + "/land/Rows.plist");
        }
        EXPECT_EQ(SpriteFrameCache::getInstance()->requestedSheets(), multiplayer);
    }
}

// The launch's writes are durable when its first frame ends, the database
// installed with them; an app sent to the background before any frame ends
// them there.
TEST(LaunchStore, InstallsTheShippedDatabaseWhenTheFirstFrameOrTheBackgroundEndsTheLaunch) {
    // One launch for each way of ending it; the instance is destroyed at the end of the loop body,
    // so the second round starts on a fresh platform.
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "sent to the background" : "a first frame");
        LaunchedApp launched({1920, 1080, 420, false, false});
        const std::string file = launched.harness->writableDir() + "tessavon-db.sqlite";
        // Checked before the step ends, for otherwise a file already there would let the last
        // check pass without the launch having installed anything.
        EXPECT_FALSE(FileAccess::getInstance()->isFileExist(file)) << "not before the launch's step ends";
        EXPECT_TRUE(WriteBatch::isOpen());
        if (background) {
            launched.harness->enterBackground();
        } else {
            launched.harness->tick();
        }
        // Both ways must close the batch as well as leave the file: a batch still open would mean
        // that the launch's writes are not yet finished.
        EXPECT_FALSE(WriteBatch::isOpen());
        EXPECT_TRUE(FileAccess::getInstance()->isFileExist(file));
    }
}

TEST(LaunchScreens, ThePauseMenuAndTheDefaultGateAreTheNavigationScreensOwn) {
    LaunchedApp launched({1920, 1080, 420, false, false});
    // A launch comes first because the application supplies these builders; the destructor of
    // LaunchedApp resets them. The cast tells which screen class was built, and a null result
    // fails the check too.
    EXPECT_NE(dynamic_cast<NumericParentalGateScene*>(LayerBaseNeighbours::buildDefaultParentalGate()), nullptr);
    // Held by this test for its whole length, so the target is still alive when the panel's
    // pointer is compared with it.
    RefPtr<RefCounted> target(Layer::create());
    auto* panel = dynamic_cast<ButtonsPanelScene*>(
        LayerBaseNeighbours::buildPauseMenu(LayerBaseNeighbours::PauseMenuSelectors(), target.get(), 0));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPanelMode(), kButtonsPanelPauseMenu);
    EXPECT_EQ(panel->getTarget(), target.get());
}

TEST(Lifecycle, BackgroundPausesAndForegroundResumes) {
    LaunchedApp launched({1920, 1080, 420, false, false});
    SceneDirector* director = SceneDirector::getInstance();
    AudioPlayer* audio = AudioPlayer::getInstance();
    const std::string track = launched.harness->writableDir() + "music.mp3";
    // The content is not playable, so what follows relies on the player's reported state and not
    // on any sound.
    ASSERT_TRUE(FileAccess::getInstance()->writeStringToFile(track, "not really audio"));
    int id = audio->play(track, true);
    // Removes the posts of the launch, so that the exact comparison below sees only what going to
    // the background sends.
    NotificationHub::getInstance()->clearRecordedPosts();

    launched.harness->enterBackground();
    EXPECT_EQ(launched.posted(), std::vector<std::string>{"trigger_autopause"});
    EXPECT_FALSE(director->isAnimating());
    // Without this check a refused track would have no meaningful state to compare in the next
    // line.
    ASSERT_NE(id, AudioPlayer::INVALID_ID);
    EXPECT_EQ(audio->getState(id), AudioPlayer::State::PAUSED);
    // The frame count is the evidence that drawing has stopped: a tick in the background must
    // leave it unchanged, and the first tick after the return must raise it by exactly one.
    const auto frames = director->getTotalFrames();
    launched.harness->tick();
    EXPECT_EQ(director->getTotalFrames(), frames);  // the loop is stopped

    NotificationHub::getInstance()->clearRecordedPosts();
    launched.harness->enterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(audio->getState(id), AudioPlayer::State::PLAYING);
    // Other posts are allowed on the return, but a second automatic pause is not.
    for (const std::string& name : launched.posted()) EXPECT_NE(name, "trigger_autopause");
    launched.harness->tick();
    EXPECT_EQ(director->getTotalFrames(), frames + 1);
}

// The back key on built scenes.
struct BackKeyCase {
    const char* name;
    // Names of layers put directly on the top scene; the handler's choice between cases rests on
    // these or on sceneName.
    std::vector<std::string> childNames;
    std::string sceneName;
    // Scenes on the director's stack including the top one, so 1 means that there is nothing to go
    // back to.
    int stackedScenes;
    // The complete list of posts for one key release; an empty list means that nothing may be
    // posted.
    std::vector<std::string> expectedPosts;
    int navigateToHomeCalls;
    bool popped;
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const BackKeyCase& c, std::ostream* out) { *out << c.name; }

class BackKey : public ::testing::TestWithParam<BackKeyCase> {};

// Builds a stack from the case, releases the back key once, and checks the posts, the calls to the
// home screen, the tagged layers and finally the stack. The first three are read straight after
// the key, the stack after further ticks.
TEST_P(BackKey, ActsOnTheRunningScene) {
    const BackKeyCase& c = GetParam();
    LaunchedApp launched({1920, 1080, 420, false, false});
    SceneDirector* director = SceneDirector::getInstance();
    Scene* bottom = Scene::create();
    // The case's scenes take the place of the launch's first scene.
    director->popToRootScene();
    director->replaceScene(bottom);
    Scene* top = bottom;
    // Counts from 1 because the bottom scene is already there: with stackedScenes 2 one scene is
    // pushed, with 1 none and the top is the bottom scene itself.
    for (int i = 1; i < c.stackedScenes; ++i) {
        top = Scene::create();
        director->pushScene(top);
    }
    top->setName(c.sceneName);
    for (const auto& name : c.childNames) {
        Layer* child = Layer::create();
        child->setName(name);
        top->addChild(child);
    }
    // Each case gets these four layers, also where they must survive, so that both removing and
    // keeping them is tested.
    for (int tag : {302023, 8888, 1000, 1001}) top->addChild(Layer::create(), 0, tag);
    // Scene changes take effect in a tick; without it the key would reach the scene that was
    // running before.
    launched.harness->tick();
    ASSERT_EQ(director->getRunningScene(), top);

    // The counter is compared as a difference, so calls made before the key do not disturb the
    // result.
    const int homeBefore = DesktopJavaSide::instance().navigateToHomeCount();
    NotificationHub::getInstance()->clearRecordedPosts();
    launched.harness->keyReleased(KeyListener::kKeyBack);
    EXPECT_EQ(launched.posted(), c.expectedPosts);
    EXPECT_EQ(DesktopJavaSide::instance().navigateToHomeCount() - homeBefore, c.navigateToHomeCalls);

    // Removal goes with one outcome only, so it is derived from the expected posts: the layers
    // must be gone after trigger_backbutton and still present after any other result.
    const bool layersRemoved = c.expectedPosts == std::vector<std::string>{"trigger_backbutton"};
    for (int tag : {302023, 8888, 1000, 1001}) {
        EXPECT_EQ(top->getChildByTag(tag) == nullptr, layersRemoved) << tag;
    }
    // Gives a requested pop time to take effect before the running scene and the depth are
    // compared.
    launched.harness->tick();
    launched.harness->tick();
    EXPECT_EQ(director->getRunningScene() != top, c.popped);
    // A popped case with two scenes ends at depth 1; the others keep the depth they started with.
    EXPECT_EQ(director->getStackDepth(), static_cast<std::size_t>(c.stackedScenes - (c.popped ? 1 : 0)));
}

// The cases also fix the precedence: with PauseMenu and controlsLayer both present the key
// unpauses and does not pause. A board is recognised by its controls or by its scene name alone.
// On any other scene the layers are removed and the post is sent either way, but a pop follows
// only if another scene lies beneath.
INSTANTIATE_TEST_SUITE_P(
    Branches, BackKey,
    ::testing::Values(BackKeyCase{"AtHome", {"Home"}, "", 1, {}, 1, false},
                      BackKeyCase{"ImageConversionScreen", {"convertWebPToPngLayer"}, "", 1, {}, 1, false},
                      BackKeyCase{"PauseMenuOverBoard", {"PauseMenu", "controlsLayer"}, "", 2,
                                  {"trigger_autounpause"}, 0, false},
                      BackKeyCase{"BoardWithControls", {"controlsLayer"}, "", 2, {"trigger_autopause"}, 0, false},
                      BackKeyCase{"BoardSceneByName", {}, "PindroSceneParent", 2, {"trigger_autopause"}, 0, false},
                      BackKeyCase{"OtherSceneAlone", {}, "", 1, {"trigger_backbutton"}, 0, false},
                      BackKeyCase{"OtherSceneStacked", {}, "", 2, {"trigger_backbutton"}, 0, true}),
    [](const ::testing::TestParamInfo<BackKeyCase>& info) { return std::string(info.param.name); });

TEST(BackKeyCodes, AnyOtherKeyOnlyLogs) {
    LaunchedApp launched({1920, 1080, 420, false, false});
    SceneDirector* director = SceneDirector::getInstance();
    Scene* scene = Scene::create();
    director->popToRootScene();
    director->replaceScene(scene);
    // A second scene is stacked so that a wrongly handled key would have something to pop and be
    // noticed.
    director->pushScene(Scene::create());
    launched.harness->tick();
    Scene* top = director->getRunningScene();
    // One of the tags that the back key removes, used here as a marker that must still be there
    // afterwards.
    top->addChild(Layer::create(), 0, 8888);
    NotificationHub::getInstance()->clearRecordedPosts();
    for (int code : {0, 5, 7, 66}) launched.harness->keyReleased(code);
    // Lets a pop take effect, had one been requested, before the running scene is checked.
    launched.harness->tick();
    EXPECT_TRUE(launched.posted().empty());
    EXPECT_NE(top->getChildByTag(8888), nullptr);
    EXPECT_EQ(director->getRunningScene(), top);
}

}  // namespace
