// The button panel: the in-game pause menu the layer base opens, and the
// home's settings screen. What the player sees, what each button does, and
// the audio toggles' state.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "app/LocalizationSystem.h"
#include "app/TessavonUtil.h"
#include "engine/Button.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "screens/ToolkitAnswers.h"
#include "screens/settings/ButtonsPanelScene.h"
#include "screens/settings/SettingLayer.h"
#include "ui/TessavonLayerBase.h"

namespace {

class ButtonsPanel : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        image("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png", SizeF(1000.0f, 1000.0f));
        for (const char* name : {"play", "restart", "exit", "music", "sound"}) frame(std::string(name) + ".png", SizeF(128.0f, 128.0f));
        frame("music off.png", SizeF(128.0f, 128.0f));
        frame("sound off.png", SizeF(128.0f, 128.0f));
        frame("pause.png", SizeF(80.0f, 80.0f));
        ToolkitAnswers::install();
        // The restart is only counted: no new level is built, so the scene and its menu stay
        // usable after a tap on Restart.
        LayerBaseNeighbours::setLevelRestarter([this] { ++restarts_; });
        // Gives the home scene a name, so a test can tell from the running scene that the exit led
        // there.
        LayerBaseNeighbours::setHomeSceneBuilder([] {
            Scene* home = Scene::create();
            home->setName("Home");
            return home;
        });
    }

    // A game screen whose pause button the player presses.
    ButtonsPanelScene* pauseAGame() {
        // The menu is opened through the real pause button and then looked up by its tag on the
        // running scene. The result is null if the tap opened nothing.
        game_ = TessavonLayerBase::create();
        sceneWith(game_);
        Button* pause = game_->setupPauseButton();
        tapAt(pause->getPosition());
        return director()->getRunningScene()->getChildByTagAs<ButtonsPanelScene>(TessavonLayerBase::kPauseMenuTag);
    }

    // Null when either the container or the button is missing, which the settings test uses to
    // show that a button is absent. Tests pass the button's position straight to tapAt(), so this
    // relies on the container not being shifted against the screen.
    static Button* button(ButtonsPanelScene* panel, int tag) {
        SceneNode* container = panel->getChildByTag(ButtonsPanelScene::kContainerTag);
        return container ? container->getChildByTagAs<Button>(tag) : nullptr;
    }
    // A label's tag is its button's tag plus a fixed offset, so one tag finds both.
    static TextLabel* label(ButtonsPanelScene* panel, int tag) {
        SceneNode* container = panel->getChildByTag(ButtonsPanelScene::kContainerTag);
        return container ? container->getChildByTagAs<TextLabel>(tag + ButtonsPanelScene::kLabelTagOffset) : nullptr;
    }
    // The image a toggle shows.
    static std::string look(Button* toggle) { return toggle->isHighlighted() ? "off" : "on"; }

    // Counts over everything the audio player has recorded so far, not just since the last step.
    int audioCalls(const std::string& op) const {
        int count = 0;
        for (const auto& call : AudioPlayer::getInstance()->calls()) count += call.op == op ? 1 : 0;
        return count;
    }

    // Not owned: the scene keeps the layer alive, so this is valid only while that scene or the
    // menu holds it.
    TessavonLayerBase* game_ = nullptr;
    int restarts_ = 0;
};

TEST_F(ButtonsPanel, ThePauseMenuShowsResumeRestartExitAndTheAudioToggles) {
    ButtonsPanelScene* panel = pauseAGame();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getName(), "PauseMenu");
    EXPECT_EQ(panel->getLocalZOrder(), 1000);
    EXPECT_EQ(panel->getPanelMode(), kButtonsPanelPauseMenu);
    EXPECT_EQ(panel->getTarget(), game_);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(audioCalls("pauseAll"), 1);
    ASSERT_NE(panel->getChildByTag(TessavonLayerBase::kBackgroundTag), nullptr);
    EXPECT_EQ(panel->getChildByTag(ButtonsPanelScene::kContainerTag)->getLocalZOrder(), 4);

    // With w = 1000 and h = 600, size is 100. Resume sits at (500, 400), Restart at x = 500 - 300
    // = 200 and Exit at x = 800. Music and Sound are in the lower row at y = 200, under Resume and
    // Exit.
    const float w = W(), h = H(), size = h / 6.0f;
    struct Expected {
        int tag;
        const char* text;
        PointF position;
    };
    const PointF resume(w / 2.0f, h / 2.0f + size);
    const PointF exit(resume.x + size + w / 5.0f, resume.y);
    // The tags are written as numbers, so a changed constant in the panel makes button() return
    // null and the test fail.
    const Expected expected[] = {{1002, "Resume", resume},
                                 {1003, "Restart", PointF(resume.x - (size + w / 5.0f), resume.y)},
                                 {1004, "Exit", exit},
                                 {1005, "Music", PointF(resume.x, h / 2.0f - size)},
                                 {1006, "Sound", PointF(exit.x, h / 2.0f - size)}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.text);
        Button* b = button(panel, e.tag);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(b->getPositionX(), e.position.x, 0.01f);
        EXPECT_NEAR(b->getPositionY(), e.position.y, 0.01f);
        // The 128-pixel picture is scaled to the wanted height; for a size of 100 the scale is
        // 0.78125.
        EXPECT_FLOAT_EQ(b->getContentSize().height * b->getScaleY(), size);
        TextLabel* l = label(panel, e.tag);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getString(), e.text);
        // About half of the full 255.
        EXPECT_EQ(l->getOpacity(), 127);
        // The label's centre is one button size below the button's: with h = 600, Resume at 400
        // has its label at 300.
        EXPECT_NEAR(l->getPositionY(), e.position.y - size, 0.01f);
    }
}

TEST_F(ButtonsPanel, ResumeClosesTheMenuAndTheGameGoesOn) {
    ButtonsPanelScene* panel = pauseAGame();
    Button* resume = button(panel, ButtonsPanelScene::kResumeTag);
    tapAt(resume->getPosition());
    // Checked without a tick in between: the menu leaves the scene during the tap itself.
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(TessavonLayerBase::kPauseMenuTag), nullptr);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(audioCalls("resumeAll"), 1);
}

TEST_F(ButtonsPanel, RestartStartsTheLevelAgainAndExitLeavesTheGame) {
    ButtonsPanelScene* panel = pauseAGame();
    tapAt(button(panel, ButtonsPanelScene::kRestartTag)->getPosition());
    EXPECT_EQ(restarts_, 1);
    EXPECT_FALSE(director()->isPaused());

    // Restart has already resumed the director, so it is paused again by hand. Without this the
    // next check would hold even if Exit did not resume anything.
    director()->pause();
    tapAt(button(panel, ButtonsPanelScene::kExitTag)->getPosition());
    EXPECT_FALSE(director()->isPaused());
    // The scene does not change within the tap, so time has to pass before the home is the running
    // one.
    advance(0.05f);
    EXPECT_EQ(director()->getRunningScene()->getName(), "Home");
}

// A game layer that tells when it is gone and counts its sound handler's calls.
class WatchedGame : public TessavonLayerBase {
public:
    static WatchedGame* create(std::shared_ptr<bool> gone) {
        auto* game = makeAutoreleased<WatchedGame>();
        // Must be set before the layer can go, because the destructor writes through it.
        game->gone_ = std::move(gone);
        return game;
    }
    ~WatchedGame() override { *gone_ = true; }
    // Counts first and then lets the base class do its usual work, so the toggle behaves as in a
    // real game.
    void onSoundClicked(RefCounted* sender) override {
        ++soundClicks;
        TessavonLayerBase::onSoundClicked(sender);
    }
    int soundClicks = 0;

private:
    std::shared_ptr<bool> gone_;
};

// A board's restart frees the game layer while its pause menu stays on the
// covered scene: the menu's buttons must still reach a live layer.
TEST_F(ButtonsPanel, ThePauseMenuKeepsItsGameAliveUntilTheMenuGoes) {
    auto gone = std::make_shared<bool>(false);
    auto* game = WatchedGame::create(gone);
    sceneWith(game);
    tapAt(game->setupPauseButton()->getPosition());
    auto* panel = director()->getRunningScene()->getChildByTagAs<ButtonsPanelScene>(TessavonLayerBase::kPauseMenuTag);
    ASSERT_NE(panel, nullptr);

    // Takes away the scene's hold on the layer. Draining then lets go of pending autoreleased
    // references, so what keeps the layer alive from here on is the menu.
    game->removeFromParent(true);
    drain();
    // Fatal, because the steps after it tap a button that calls the layer and then read its
    // counter; both need a live object.
    ASSERT_FALSE(*gone) << "the menu's target was freed while the menu can call it";
    tapAt(button(panel, ButtonsPanelScene::kSoundTag)->getPosition());
    EXPECT_EQ(game->soundClicks, 1);

    tapAt(button(panel, ButtonsPanelScene::kResumeTag)->getPosition());
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(TessavonLayerBase::kPauseMenuTag), nullptr);
    // The menu's hold ends with the menu, but the layer may go only once the pool is drained. The
    // raw pointer must not be used after this.
    drain();
    EXPECT_TRUE(*gone) << "the menu keeps its target after it has gone";
}

// The settings layer is its panel's target and holds the panel: leaving the
// screen must free both.
TEST_F(ButtonsPanel, LeavingTheSettingsScreenFreesItsLayer) {
    class WatchedSettings : public SettingLayer {
    public:
        // Made with new instead of a create function, so init() is called by hand below and the
        // test owns the first reference.
        explicit WatchedSettings(std::shared_ptr<bool> gone) : gone_(std::move(gone)) {}
        ~WatchedSettings() override { *gone_ = true; }

    private:
        std::shared_ptr<bool> gone_;
    };
    auto gone = std::make_shared<bool>(false);
    Scene* home = runScene();
    {
        auto* settings = new WatchedSettings(gone);
        ASSERT_TRUE(settings->init());
        Scene* scene = Scene::create();
        scene->addChild(settings);
        // Gives up the reference from new. addChild() took its own, so the scene is now the one
        // that keeps the layer alive, and popping the scene can free it.
        settings->release();
        director()->pushScene(scene);
        tick();
        auto* panel = settings->getChildByTagAs<ButtonsPanelScene>(9000);
        ASSERT_NE(panel, nullptr);
        // This is the loop at stake: the layer holds the panel as a child and the panel points
        // back at the layer. If that hold were never let go, neither would be freed.
        EXPECT_EQ(panel->getTarget(), settings);
        tapAt(button(panel, ButtonsPanelScene::kExitTag)->getPosition());
    }
    // The tick carries out the scene change asked for by the exit button; the drain then frees
    // what was left in the pool. Only after both can the flag be set.
    tick();
    drain();
    EXPECT_EQ(director()->getRunningScene(), home);
    EXPECT_TRUE(*gone);
}

struct ToggleCase {
    const char* name;
    int tag;
    bool startsOn;
};
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }


class AudioToggles : public ButtonsPanel, public ::testing::WithParamInterface<ToggleCase> {
protected:
    // Any tag other than the music one is taken as sound, here and in flip().
    bool switchOn(int tag) {
        TessavonUtil* util = TessavonUtil::getSharedInstance();
        return tag == ButtonsPanelScene::kMusicTag ? util->isMusicEnabled() : util->isSoundEnabled();
    }
    // Goes through the shared utility and not the panel, so it sets the state without a tap.
    void flip(int tag) {
        TessavonUtil* util = TessavonUtil::getSharedInstance();
        if (tag == ButtonsPanelScene::kMusicTag) {
            util->toggleMusicEnabled(nullptr);
        } else {
            util->toggleSoundEnabled();
        }
    }
};

TEST_P(AudioToggles, ATogglesPictureFollowsItsSwitch) {
    const ToggleCase& c = GetParam();
    // The switches live in a shared object, so the start state is brought about instead of
    // assumed. This comes before the menu is opened, so the first picture shows whether the panel
    // reads the switch when it is built.
    if (switchOn(c.tag) != c.startsOn) flip(c.tag);
    ButtonsPanelScene* panel = pauseAGame();
    Button* toggle = button(panel, c.tag);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(look(toggle), c.startsOn ? "on" : "off");
    // Two taps, there and back: starting from on, the picture goes on, off, on, and the switch has
    // to agree at each step.
    tapAt(toggle->getPosition());
    EXPECT_EQ(switchOn(c.tag), !c.startsOn);
    EXPECT_EQ(look(toggle), c.startsOn ? "off" : "on");
    tapAt(toggle->getPosition());
    EXPECT_EQ(switchOn(c.tag), c.startsOn);
    EXPECT_EQ(look(toggle), c.startsOn ? "on" : "off");
}

INSTANTIATE_TEST_SUITE_P(Switches, AudioToggles,
                         ::testing::Values(ToggleCase{"MusicOff", ButtonsPanelScene::kMusicTag, false},
                                           ToggleCase{"MusicOn", ButtonsPanelScene::kMusicTag, true},
                                           ToggleCase{"SoundOff", ButtonsPanelScene::kSoundTag, false},
                                           ToggleCase{"SoundOn", ButtonsPanelScene::kSoundTag, true}),
                         [](const ::testing::TestParamInfo<ToggleCase>& info) { return info.param.name; });

TEST_F(ButtonsPanel, ALanguageChangeRelabelsMusicAndSoundOnly) {
    // "Resume" has a translation too, so its label staying in English below shows that it was left
    // alone and not that the text was missing.
    writeAsset("xx.lproj/Localizable.json", R"({"Music": "Musik", "Sound": "Ton", "Resume": "Weiter"})");
    ButtonsPanelScene* panel = pauseAGame();
    LocalizationSystem::sharedLocalSystem()->setLanguage("xx");
    // The panel is built before the language changes, so its labels have to follow this
    // notification.
    NotificationHub::getInstance()->post("LanguageChange");
    EXPECT_EQ(label(panel, ButtonsPanelScene::kMusicTag)->getString(), "Musik");
    EXPECT_EQ(label(panel, ButtonsPanelScene::kSoundTag)->getString(), "Ton");
    EXPECT_EQ(label(panel, ButtonsPanelScene::kResumeTag)->getString(), "Resume");
    const float h = H();
    // The new text stays where the old one was: with h = 600 that is 300 - 100 - 100 = 100.
    EXPECT_NEAR(label(panel, ButtonsPanelScene::kMusicTag)->getPositionY(), h / 2.0f - h / 6.0f - h / 6.0f, 0.01f);
}

TEST_F(ButtonsPanel, TheSettingsScreenShowsTheTogglesAndASmallExitThatLeavesIt) {
    Scene* home = runScene();
    director()->pushScene(SettingLayer::scene());
    tick();
    // The settings layer is the scene's first child; a cast that fails gives null and stops the
    // test.
    auto* settings = dynamic_cast<SettingLayer*>(director()->getRunningScene()->getChildren().front());
    ASSERT_NE(settings, nullptr);
    auto* panel = settings->getChildByTagAs<ButtonsPanelScene>(9000);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 1000);
    EXPECT_EQ(panel->getPanelMode(), kButtonsPanelHomeSettings);
    EXPECT_EQ(button(panel, ButtonsPanelScene::kResumeTag), nullptr);
    EXPECT_EQ(button(panel, ButtonsPanelScene::kRestartTag), nullptr);

    // With w = 1000 and h = 600, the toggles are at (200, 350) and (500, 350), their labels 75
    // lower at y = 275, and the exit at (900, 540). The exit is 50 high, half the size of a pause
    // menu button.
    const float w = W(), h = H();
    EXPECT_EQ(button(panel, ButtonsPanelScene::kMusicTag)->getPosition(), PointF(w / 5.0f, 7.0f * h / 12.0f));
    EXPECT_EQ(button(panel, ButtonsPanelScene::kSoundTag)->getPosition(), PointF(w / 2.0f, 7.0f * h / 12.0f));
    EXPECT_EQ(label(panel, ButtonsPanelScene::kMusicTag)->getPosition(), PointF(w / 5.0f, 7.0f * h / 12.0f - h / 8.0f));
    EXPECT_EQ(label(panel, ButtonsPanelScene::kSoundTag)->getPosition(), PointF(w / 2.0f, 7.0f * h / 12.0f - h / 8.0f));
    Button* exit = button(panel, ButtonsPanelScene::kExitTag);
    EXPECT_EQ(exit->getPosition(), PointF(0.9f * w, 0.9f * h));
    EXPECT_FLOAT_EQ(exit->getContentSize().height * exit->getScaleY(), h / 12.0f);
    // The exit still has a label here, but an empty one; label() returning null would crash this
    // line.
    EXPECT_EQ(label(panel, ButtonsPanelScene::kExitTag)->getString(), "");

    // Compared with the value before the tap, since the shared switch may start either way.
    const bool music = TessavonUtil::getSharedInstance()->isMusicEnabled();
    tapAt(button(panel, ButtonsPanelScene::kMusicTag)->getPosition());
    EXPECT_NE(TessavonUtil::getSharedInstance()->isMusicEnabled(), music);

    // The difference is checked because earlier taps may have bleeped as well.
    const int before = bleeps();
    tapAt(exit->getPosition());
    EXPECT_EQ(bleeps(), before + 1);
    tick();
    EXPECT_EQ(director()->getRunningScene(), home);
    EXPECT_GE(audioCalls("resumeAll"), 1);  // the music goes on once the panel has gone
}

}  // namespace
