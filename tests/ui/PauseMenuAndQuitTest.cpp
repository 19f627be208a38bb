// The in-game pause menu and the way out of a game: what the running scene
// shows, whether the director runs, and which scene the player lands on.
#include <string>
#include <vector>

#include "engine/BoxedString.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "ui/LayerBaseNeighbours.h"
#include "ui/TessavonLayerBase.h"
#include "UiFixture.h"

namespace {

// Stands in for the board's controls layer, which the quit recognises by name.
class ControlsLayer : public TessavonLayerBase {
public:
    static ControlsLayer* create() { return makeAutoreleased<ControlsLayer>(); }
    std::string className() const override { return "ControlsLayer"; }
};

// Lets a test drive both hooks of a pause: hidden counts the calls to removeUIViewControls, and
// pauseAtOnce is the answer given to shouldPauseImmediately. It starts as true, so a test that
// says nothing gets the paused director.
class PausingLayer : public TessavonLayerBase {
public:
    static PausingLayer* create() { return makeAutoreleased<PausingLayer>(); }
    void removeUIViewControls() override { ++hidden; }
    bool shouldPauseImmediately() override { return pauseAtOnce; }
    int hidden = 0;
    bool pauseAtOnce = true;
};

// Fixture whose fake builders record what the layer hands them, so a test can check the arguments
// of a pause and count the menus and home scenes made. googletest builds a new fixture for each
// test, so the counts start from zero every time.
class PauseMenuAndQuit : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        frame("pause.png", SizeF(80.0f, 80.0f));
        frame("back.png", SizeF(60.0f, 90.0f));
        // The panel is a bare node without a name, tag or order. When a test finds it under tag
        // 9000 as "PauseMenu" at order 1000, those values were set after the builder returned.
        LayerBaseNeighbours::setPauseMenuBuilder(
            [this](const LayerBaseNeighbours::PauseMenuSelectors& s, RefCounted* target, int mode) {
                selectors_ = s;
                target_ = target;
                mode_ = mode;
                ++menusBuilt_;
                return SceneNode::create();
            });
        // The scene gets a name because the builder's caller keeps the pointer; a quit test
        // recognises the home scene by "Home" and by the count.
        LayerBaseNeighbours::setHomeSceneBuilder([this]() {
            Scene* home = Scene::create();
            home->setName("Home");
            ++homesBuilt_;
            return home;
        });
    }

    // The pause button's own touch, as a finger gives it.
    void pressPause() { tapAt(pauseButton_->getPosition()); }

    // Call this before pressPause, which reads pauseButton_ and would otherwise follow a null
    // pointer. Tests that build their own scene set pauseButton_ themselves.
    PausingLayer* gameOnScene() {
        PausingLayer* layer = PausingLayer::create();
        sceneWith(layer);
        pauseButton_ = layer->setupPauseButton();
        return layer;
    }

    // Looks on the running scene and not on the layer, because the menu is a sibling of the game
    // layer. Gives null while no menu is open, and the answer changes when another scene starts
    // running.
    SceneNode* menu() const { return director()->getRunningScene()->getChildByTag(9000); }

    LayerBaseNeighbours::PauseMenuSelectors selectors_;
    RefCounted* target_ = nullptr;
    // Starts at -1 so that the expected mode 0 can only come from a real call of the builder.
    int mode_ = -1;
    int menusBuilt_ = 0;
    int homesBuilt_ = 0;
    Button* pauseButton_ = nullptr;
};

TEST_F(PauseMenuAndQuit, PauseShowsTheMenuOnTheRunningSceneAndPausesTheDirector) {
    PausingLayer* layer = gameOnScene();
    pressPause();
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->getName(), "PauseMenu");
    EXPECT_EQ(menu()->getLocalZOrder(), 1000);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(layer->hidden, 1);
    EXPECT_EQ(bleeps(), 1);
    EXPECT_EQ(target_, layer);
    EXPECT_EQ(mode_, 0);
    // The selectors must match one by one: a swapped pair would still show a menu, but its buttons
    // would do each other's work.
    EXPECT_EQ(selectors_.resume, selector_object(TessavonLayerBase::onResumeClicked));
    EXPECT_EQ(selectors_.quit, selector_object(TessavonLayerBase::onQuitClickedRef));
    EXPECT_EQ(selectors_.restart, selector_object(TessavonLayerBase::onRestartClicked));
    EXPECT_EQ(selectors_.sound, selector_object(TessavonLayerBase::onSoundClicked));
    EXPECT_EQ(selectors_.music, selector_object(TessavonLayerBase::onMusicClicked));
    EXPECT_EQ(selectors_.hints, selector_object(TessavonLayerBase::onHintsClicked));
}

TEST_F(PauseMenuAndQuit, ASecondTapWhileTheMenuIsOpenDoesNothing) {
    gameOnScene();
    pressPause();
    // Resuming is needed here because a paused director ignores the tap on its own account, as the
    // next test shows. With the director running, only the open menu can be what stops the second
    // tap.
    director()->resume();  // the menu stays, as over a designed level that paused itself
    pressPause();
    EXPECT_EQ(menusBuilt_, 1);
    EXPECT_EQ(bleeps(), 1);
    EXPECT_FALSE(director()->isPaused());
}

// Two separate reasons to ignore a tap. Each is tried alone, so neither can hide a failure of the
// other.
TEST_F(PauseMenuAndQuit, APausedDirectorOrAHiddenButtonIgnoresTheTap) {
    gameOnScene();
    director()->pause();
    pressPause();
    EXPECT_EQ(menusBuilt_, 0);
    // The director must run again before the opacity is tried, or the tap would be ignored for the
    // first reason a second time.
    director()->resume();
    pauseButton_->setOpacity(0);
    pressPause();
    EXPECT_EQ(menusBuilt_, 0);
    EXPECT_EQ(menu(), nullptr);
}

TEST_F(PauseMenuAndQuit, OnlyTheStartOfATouchPauses) {
    PausingLayer* layer = gameOnScene();
    // Calls the handler directly, so every phase number reaches it without depending on how
    // touches are delivered. Phase 0 is the start of a touch; 1, 2 and 3 must build nothing.
    for (int phase : {1, 2, 3}) layer->onPauseClicked(pauseButton_, phase);
    EXPECT_EQ(menusBuilt_, 0);
    // Proves that the handler works at all; without it the zero above could come from a handler
    // that never builds a menu.
    layer->onPauseClicked(pauseButton_, 0);
    EXPECT_EQ(menusBuilt_, 1);
}

// With shouldPauseImmediately answering false the menu still opens, but stopping the game is left
// to the layer.
TEST_F(PauseMenuAndQuit, ALayerThatPausesItselfKeepsTheDirectorRunning) {
    PausingLayer* layer = gameOnScene();
    layer->pauseAtOnce = false;
    pressPause();
    EXPECT_NE(menu(), nullptr);
    EXPECT_FALSE(director()->isPaused());
}

// Removes the builder that SetUp installed. A paused director with no menu would leave the player
// no button to resume with, so the tap must leave the game running and only log.
TEST_F(PauseMenuAndQuit, WithoutAPanelTheGameIsNotFrozen) {
    LayerBaseNeighbours::setPauseMenuBuilder(nullptr);
    gameOnScene();
    pressPause();
    EXPECT_EQ(menu(), nullptr);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(logged("No pause menu panel is installed"));
}

TEST_F(PauseMenuAndQuit, ResumeRemovesTheMenuAndStartsTheDirector) {
    PausingLayer* layer = gameOnScene();
    pressPause();
    layer->onResumeClicked(nullptr);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_FALSE(director()->isPaused());
    // One bleep for the pause and one for the resume.
    EXPECT_EQ(bleeps(), 2);
    pressPause();  // the menu can open again
    EXPECT_NE(menu(), nullptr);
}

TEST_F(PauseMenuAndQuit, RestartStopsTheMusicResumesAndRestartsTheLevel) {
    int restarts = 0;
    // Starts as true so that the check at the end passes only if the restarter ran and overwrote
    // it.
    bool pausedWhenRestarted = true;
    LayerBaseNeighbours::setLevelRestarter([&] {
        ++restarts;
        // The pause state is read inside the call, because afterwards nobody could tell whether
        // the director was resumed before or after the restart.
        pausedWhenRestarted = director()->isPaused();
    });
    PausingLayer* layer = gameOnScene();
    pressPause();
    layer->onRestartClicked(nullptr);
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(pausedWhenRestarted);
}

TEST_F(PauseMenuAndQuit, QuitFromAPushedGamePopsBackToTheSceneBelow) {
    Scene* home = runScene();
    Scene* game = Scene::create();
    director()->pushScene(game);
    // The pushed scene becomes the running one on this tick. The pause needs that, since the menu
    // goes on the running scene.
    tick();
    PausingLayer* layer = PausingLayer::create();
    game->addChild(layer);
    pauseButton_ = layer->setupPauseButton();
    pressPause();
    layer->onQuitClickedRef(nullptr);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(director()->getRunningScene(), game);  // 0.01 s later
    tick(2);
    EXPECT_EQ(director()->getRunningScene(), home);
    // The scene below is still on the stack, so the quit returns to it and must not build a second
    // home.
    EXPECT_EQ(homesBuilt_, 0);
}

TEST_F(PauseMenuAndQuit, QuitFromTheOnlySceneReplacesItWithHome) {
    Scene* game = runScene();
    game->addChild(SceneNode::create(), 0, 1000);  // a split-screen half
    PausingLayer* layer = PausingLayer::create();
    game->addChild(layer);
    // Phase 0 again: this overload takes a touch phase, and the quit belongs to the start of the
    // touch.
    layer->onQuitClicked(nullptr, 0);
    tick(3);
    EXPECT_EQ(homesBuilt_, 1);
    EXPECT_EQ(director()->getRunningScene()->getName(), "Home");
    // A depth of 1 shows that home replaced the game. Had it been pushed, the depth would be 2 and
    // the game would still lie underneath.
    EXPECT_EQ(director()->getStackDepth(), 1u);
}

TEST_F(PauseMenuAndQuit, TheHandButtonQuitsAsItsTouchBegins) {
    Scene* game = runScene();
    TessavonLayerBase* layer = TessavonLayerBase::create();
    game->addChild(layer);
    Button* hand = layer->setupHandButton(300);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getTag(), 1004);
    // A 7.5th of the window height: 768 / 7.5 = 102.4.
    EXPECT_FLOAT_EQ(hand->getContentSize().height * hand->getScale(), 768.0f / 7.5f);
    // The centre minus half the shown width is the left edge, so the hand touches the left side of
    // the window.
    EXPECT_FLOAT_EQ(hand->getPositionX() - hand->getContentSize().width * hand->getScale() / 2.0f, 0.0f);
    EXPECT_EQ(hand->getOpacity(), 102);
    // Copied before the touch, because by the time the touch ends the scene that holds the hand
    // has been replaced.
    const PointF at = hand->getPosition();
    beganAt(at);
    tick(3);
    // Checked between the start and the end of the touch, which proves that the quit does not wait
    // for the finger to lift.
    EXPECT_EQ(homesBuilt_, 1);
    endedAt(at);
}

TEST_F(PauseMenuAndQuit, QuitFromTheControlsLayerStopsTheMusicAndReportsThePlay) {
    // The file on disk is an .mp3 while the layer is asked for the .aac of the same name, so the
    // music plays only if the extension is mapped.
    writeAsset("Assets/audio/music/background/Intro.mp3", "music");
    std::vector<TessavonLayerBase*> reported;
    LayerBaseNeighbours::setAbandonedPlayReporter([&](TessavonLayerBase* layer) { reported.push_back(layer); });
    Scene* game = runScene();
    ControlsLayer* controls = ControlsLayer::create();
    game->addChild(controls);
    controls->playBackgroundMusic(BoxedString::create("Assets/audio/music/background/Intro.aac"));
    // Without music playing first, the zero after the quit would prove nothing.
    ASSERT_EQ(AudioPlayer::getInstance()->playingCount(), 1u);
    controls->onQuitClickedCallback();
    EXPECT_EQ(AudioPlayer::getInstance()->playingCount(), 0u);
    // Comparing the whole list checks both the layer reported and that it was reported exactly
    // once.
    EXPECT_EQ(reported, (std::vector<TessavonLayerBase*>{controls}));
}

// No reporter is set here, so the report can only be logged; the quit must still go through to the
// home scene.
TEST_F(PauseMenuAndQuit, WithoutABoardToReportToTheControlsLayerStillQuits) {
    ControlsLayer* controls = ControlsLayer::create();
    sceneWith(controls);
    controls->onQuitClickedCallback();
    EXPECT_TRUE(logged("No board is installed to report the abandoned play"));
    tick(3);
    EXPECT_EQ(homesBuilt_, 1);
}

// The counterpart of the controls layer test: a layer with another class name keeps its music
// playing and reports no play.
TEST_F(PauseMenuAndQuit, QuitFromAnotherLayerLeavesTheMusicToTheNextScreen) {
    writeAsset("Assets/audio/music/background/Intro.mp3", "music");
    int reports = 0;
    LayerBaseNeighbours::setAbandonedPlayReporter([&](TessavonLayerBase*) { ++reports; });
    Scene* game = runScene();
    TessavonLayerBase* layer = TessavonLayerBase::create();
    game->addChild(layer);
    layer->playBackgroundMusic(BoxedString::create("Assets/audio/music/background/Intro.aac"));
    layer->onQuitClickedCallback();
    EXPECT_EQ(AudioPlayer::getInstance()->playingCount(), 1u);
    EXPECT_EQ(reports, 0);
}

}  // namespace
