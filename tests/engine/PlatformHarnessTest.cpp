// The platform stand-in, the GL view, the application base and the tree dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/ColorLayer.h"
#include "engine/EngineThread.h"
#include "engine/GLView.h"
#include "engine/KeyListener.h"
#include "engine/EventDispatcher.h"
#include "engine/NodeTreeDump.h"
#include "engine/PlatformHarness.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/TouchListener.h"
#include "support/EngineFixture.h"

namespace {

// Records the platform's calls in order and builds a small launch.
class RecordingApp : public Application {
public:
    // Tests compare the whole list, so an extra, missing or misplaced call fails them.
    std::vector<std::string> calls;
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        SceneDirector* director = SceneDirector::getInstance();
        // A view that is already set is kept, so launching does not replace it.
        if (director->getOpenGLView() == nullptr) director->setOpenGLView(GLView::create("quazzle-2"));
        setAnimationInterval(1.0f / 60.0f);
        // The scene starts running only with the next frame, which is why the tests tick once
        // after `start`.
        director->runWithScene(Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        SceneDirector::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        SceneDirector::getInstance()->startAnimation();
    }
    void initGLContextAttrs() override {
        calls.push_back("attrs");
        Application::initGLContextAttrs();
    }
};

// The director with its view and dispatcher is reached through one shared instance, so the engine
// is reset on both sides of each test. Otherwise scenes, listeners or a stopped animation could
// carry over into the next one.
class Harness : public ::testing::Test {
protected:
    void SetUp() override { EngineFixture::resetEngine(); }
    void TearDown() override { EngineFixture::resetEngine(); }
};

TEST_F(Harness, StartSetsContextAttributesThenLaunchesWithTheDevicesFrame) {
    PlatformHarness::Config config;
    config.frameWidth = 2048;
    config.frameHeight = 1536;
    config.dpi = 264;
    config.maxTextureSize = 2048;
    PlatformHarness harness(config);
    RecordingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    ASSERT_TRUE(harness.start(app));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launch"}));
    GLContextAttrs attrs = GLView::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth, attrs.stencil,
                                attrs.multisamplingCount}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
    GLView* view = SceneDirector::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "quazzle-2");
    EXPECT_EQ(view->getFrameSize(), SizeF(2048, 1536));
    EXPECT_EQ(view->getDeviceDpi(), 264);
    EXPECT_EQ(view->getMaxTextureSize(), 2048);
    // Launching only hands the scene to the director. The first tick makes it the running one.
    EXPECT_EQ(SceneDirector::getInstance()->getRunningScene(), nullptr);
    harness.tick();
    EXPECT_NE(SceneDirector::getInstance()->getRunningScene(), nullptr);
    EXPECT_FALSE(harness.writableDir().empty());
    // The closing slash lets callers append a file name directly.
    EXPECT_EQ(harness.writableDir().back(), '/');
}

TEST_F(Harness, BackgroundStopsFramesAndForegroundRestartsThem) {
    PlatformHarness harness;
    RecordingApp app;
    harness.start(app);
    harness.tick();
    std::uint64_t frames = SceneDirector::getInstance()->getTotalFrames();
    harness.enterBackground();
    // A whole second passes while the animation is stopped, and the frame total must not move. The
    // same second after the return to the foreground adds 60 frames, with no catching up for the
    // time away.
    harness.advance(1.0f);
    EXPECT_EQ(SceneDirector::getInstance()->getTotalFrames(), frames);
    harness.enterForeground();
    harness.advance(1.0f);
    EXPECT_EQ(SceneDirector::getInstance()->getTotalFrames(), frames + 60);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launch", "background", "foreground"}));
}

// As the activity's entries hand them over from the UI thread: a pause,
// frames drawn in the background, then a resume and the back key. The
// resume and the key arrive with the next frame, and the frame after steps
// the game again.
TEST_F(Harness, ThePlatformsCallsFromAnotherThreadArriveAfterFramesInTheBackground) {
    PlatformHarness harness;
    RecordingApp app;
    harness.start(app);
    harness.tick();
    std::vector<int> keys;
    KeyListener* listener = KeyListener::create();
    listener->onKeyReleased = [&](int code, InputEvent*) { keys.push_back(code); };
    SceneDirector::getInstance()->getEventDispatcher()->addListener(listener, 30);
    // Runs `call` the way a second thread would hand it over: the thread only posts it and is
    // joined at once, so the task is queued before the next tick and successive calls keep their
    // order. The lambdas copy `call` because the task runs after this helper has returned, but
    // they hold `harness` by reference, so it must outlive the queue.
    auto fromTheUiThread = [&harness](std::function<void(PlatformHarness&)> call) {
        std::thread ui([&harness, call] { EngineThread::post([&harness, call] { call(harness); }); });
        ui.join();
    };

    fromTheUiThread([](PlatformHarness& h) { h.enterBackground(); });
    // The posted pause is carried out inside this tick, so the frame total is read after it.
    harness.tick();
    EXPECT_FALSE(SceneDirector::getInstance()->isAnimating());
    const std::uint64_t frames = SceneDirector::getInstance()->getTotalFrames();
    // These ticks still run while the animation is stopped, but they do not count as frames.
    harness.tickFrames(30);
    fromTheUiThread([](PlatformHarness& h) { h.enterForeground(); });
    fromTheUiThread([](PlatformHarness& h) { h.keyReleased(KeyListener::kKeyBack); });
    // Both queued calls are carried out here, the resume before the key. The game is not stepped
    // yet, so only the tick after this one adds to the total.
    harness.tick();
    EXPECT_TRUE(SceneDirector::getInstance()->isAnimating());
    EXPECT_EQ(keys, std::vector<int>{KeyListener::kKeyBack});
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launch", "background", "foreground"}));
    harness.tick();
    EXPECT_EQ(SceneDirector::getInstance()->getTotalFrames(), frames + 1);
}

TEST_F(Harness, InputReachesTheDispatcher) {
    PlatformHarness harness;
    RecordingApp app;
    harness.start(app);
    harness.tick();
    std::vector<std::string> seen;
    KeyListener* keys = KeyListener::create();
    // The handlers write to the local `seen` by reference, so no input may reach them once the
    // test body has ended.
    keys->onKeyReleased = [&](int code, InputEvent*) { seen.push_back("key " + std::to_string(code)); };
    TouchListener* touches = TouchListener::create();
    touches->onTouchBegan = [&](Touch*, InputEvent*) {
        seen.push_back("began");
        return true;
    };
    touches->onTouchEnded = [&](Touch*, InputEvent*) { seen.push_back("ended"); };
    SceneDirector::getInstance()->getEventDispatcher()->addListener(keys, 30);
    SceneDirector::getInstance()->getEventDispatcher()->addListener(touches, 30);
    // One tap gives a began and an ended event at the same point, in that order and before the
    // key.
    harness.tap(PointF(5, 5));
    harness.keyReleased(6);
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "ended", "key 6"}));
}

TEST_F(Harness, ATemporaryWritableFolderIsRemovedAtTheEnd) {
    std::string dir;
    {
        PlatformHarness harness;
        dir = harness.writableDir();
        EXPECT_TRUE(std::filesystem::is_directory(dir));
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(GLViewPolicy, FillWithoutBordersCoversTheFrameWithTheDesignSize) {
    // This test does not use the `Harness` fixture, so it resets the engine itself at both ends.
    EngineFixture::resetEngine();
    // The defaults must be set before the view is created, since the view takes its frame size
    // from them.
    GLView::setDeviceDefaults(SizeF(1920, 1080), 420, 4096);
    GLView* view = GLView::create("quazzle-2");
    // 618 * 16 / 9 = 1098.667, so the design size has the same shape as the 1920 x 1080 frame.
    // Both axes scale by about 1.7476 and the full height of 618 stays visible.
    view->setDesignResolutionSize(1098.667f, 618.0f, ResolutionPolicy::NoBorder);
    EXPECT_NEAR(view->getScaleX(), 1920.0f / 1098.667f, 1e-4f);
    EXPECT_EQ(view->getScaleX(), view->getScaleY());
    SceneDirector::getInstance()->setOpenGLView(view);
    EXPECT_EQ(SceneDirector::getInstance()->getWinSize(), SizeF(1098.667f, 618.0f));
    EXPECT_NEAR(SceneDirector::getInstance()->getVisibleSize().height, 618.0f, 0.01f);
    EngineFixture::resetEngine();
}

TEST(ApplicationLinks, OpenURLIsRecorded) {
    RecordingApp app;
    Application::clearOpenedURLs();
    EXPECT_TRUE(app.openURL("market://details?id=com.tessavon.quazzle2"));
    // The result is shared by all applications, so it is set back to true below. A refused link is
    // still recorded.
    Application::setOpenURLResult(false);
    EXPECT_FALSE(app.openURL("mailto:someone@example.com"));
    Application::setOpenURLResult(true);
    EXPECT_EQ(Application::openedURLs(),
              (std::vector<std::string>{"market://details?id=com.tessavon.quazzle2", "mailto:someone@example.com"}));
    Application::clearOpenedURLs();
}

class TreeDump : public EngineFixture {};

TEST_F(TreeDump, ListsKindNameTagPositionSizeAndVisibilityIndented) {
    Scene* scene = Scene::create();
    scene->setName("PindroSceneParent");
    ColorLayer* overlay = ColorLayer::create(ColorRgba(0, 0, 0, 150), 200, 100.5f);
    overlay->setName("overlay");
    overlay->setTag(8888);
    scene->addChild(overlay);
    SceneNode* hidden = SceneNode::create();
    hidden->setPosition(549.3333f, -2.5f);
    hidden->setVisible(false);
    overlay->addChild(hidden);
    // Each level indents by two spaces, and a hidden node is still listed. Numbers keep about six
    // significant digits without trailing zeros: 549.3333 becomes 549.333 and 100.5 stays as it
    // is.
    EXPECT_EQ(NodeTreeDump::dump(scene),
              "Scene name=\"PindroSceneParent\" tag=-1 pos=(0,0) size=(1024,768) visible\n"
              "  ColorLayer name=\"overlay\" tag=8888 pos=(0,0) size=(200,100.5) visible color=(0,0,0,150)\n"
              "    SceneNode name=\"\" tag=-1 pos=(549.333,-2.5) size=(0,0) hidden\n");
    EXPECT_EQ(NodeTreeDump::quote("say \"hi\"\n"), "\"say \\\"hi\\\"\\n\"");
}

}  // namespace
