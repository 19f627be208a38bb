// The heads-up strip over a board as a player sees it: the prompt with its
// answer, the count-down, the counters, the settings and forward buttons,
// and what pausing and restarting reach.
#include <ostream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "app/LocalizationSystem.h"
#include "app/TessavonUtil.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/controls/ControlsLayer.h"
#include "board/controls/ControlsLayerNeighbours.h"
#include "board/counters/DefaultCandyCounter.h"
#include "board/strategies/BasePlayStrategy.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Button.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/NotificationHub.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextLabel.h"
#include "math/answers/IntegralAnswer.h"
#include "ui/FontUtil.h"
#include "ui/LayerBaseNeighbours.h"
#include "ui/widgets/IconWithText.h"

namespace {

// A strategy whose opponent counter can be shown, counting restarts.
class CountingStrategy : public BasePlayStrategy {
public:
    // controlsOnBoard() sets this before addControls(), so the answer is ready when the counters
    // are built.
    bool opponentVisible = false;
    // Tells a restart that reached the strategy from one that went to the layer base.
    int restarts = 0;
    bool isCandyCounterForOpponentVisible() override { return opponentVisible; }
    void onRestartClicked() override { ++restarts; }
};

// A board that counts how often its heads-up display was hidden.
class HudBoard : public PindroScene {
public:
    // Counts instead of hiding anything, so a test can tell the board was asked even when no menu
    // opens.
    int hudHidden = 0;
    void actualHideHud() override { ++hudHidden; }
};

// Fixture that builds a small but complete board: detail, strategy, board and the controls on top.
// Tests change the mode, the count-down time or the opponent through controlsOnBoard() and then
// read the nodes by tag, or build a bare layer themselves when no board is wanted.
class ControlsLayerTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        frame("pause.png", SizeF(80.0f, 80.0f));
        frame("settings.png", SizeF(90.0f, 90.0f));
        frame("rewind.png", SizeF(70.0f, 60.0f));
        frame("counter-candy-blue.png", SizeF(64.0f, 64.0f));
        frame("counter-candy-yellow.png", SizeF(64.0f, 64.0f));
        frame("counter-candy.png", SizeF(64.0f, 64.0f));
        scene_ = runScene();
    }

    void TearDown() override {
        // Tests install lambdas that capture their own local variables by reference. Those
        // variables are gone by now, so the hooks must be dropped before anything else can call
        // them.
        ControlsLayerNeighbours::reset();
        BoardFixture::TearDown();
    }

    // Gives each frame a texture of its own, registered at the same size, with a rectangle that
    // covers it all. The frame therefore measures exactly what the test asked for.
    void frame(const std::string& name, SizeF size) {
        const std::string texture = "frames/" + name + ".texture.png";
        ImageSizeRegistry::getInstance()->registerImage(texture, size);
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::create(texture, RectF(0.0f, 0.0f, size.width, size.height)), name);
    }

    // A board of the mode at tag 1000 with controls over it at 9999 z 10.
    ControlsLayer* controlsOnBoard(GameMode mode, int countTime = 0, bool opponent = false) {
        detail_ = GameBoardDetail::create();
        // Mode, time and student are filled in before the strategy takes the detail, so whatever
        // it reads from there is already set.
        detail_->setMode(mode);
        detail_->setCountTime(countTime);
        detail_->setStudentId(BoxedInteger::create(studentId_));
        strategy_ = makeAutoreleased<CountingStrategy>();
        strategy_->opponentVisible = opponent;
        strategy_->initWithGameBoardDetail(detail_);
        board_ = makeAutoreleased<HudBoard>();
        board_->setPlayStrategy(strategy_);
        // The tag matters: a restart looks for the board under 1000, and the restart test hides
        // the board by changing it.
        scene_->addChild(board_, 0, PindroScene::kLeftBoardTag);
        ControlsLayer* controls = ControlsLayer::create(kPhoneWidth, kPhoneHeight);
        controls->setPlayStrategy(strategy_);
        board_->addChild(controls, 10, ControlsLayer::kTag);
        // Comes last because the counters are put on the board, so the layer must already hang
        // there with its strategy set. True asks for the board's controls and false for the
        // smaller set of a level.
        controls->addControls(true);
        return controls;
    }

    static float W() { return kPhoneWidth; }
    static float H() { return kPhoneHeight; }

    Scene* scene_ = nullptr;
    GameBoardDetail* detail_ = nullptr;
    CountingStrategy* strategy_ = nullptr;
    HudBoard* board_ = nullptr;
};

TEST_F(ControlsLayerTest, BoardControlsShowPromptTimerCounterAndSettingsInTheirPlaces) {
    ControlsLayer* controls = controlsOnBoard(kGameModeSoloWithoutStory);
    EXPECT_EQ(controls->getName(), "controlsLayer");
    // The pause button is the reference for the row: the prompt and the settings button take their
    // height from it, and the timer takes its height from the prompt.
    SceneNode* pause = controls->getChildByTag(1001);
    ASSERT_NE(pause, nullptr);

    auto* prompt = controls->getChildByTagAs<TextLabel>(ControlsLayer::kPromptTag);
    ASSERT_EQ(prompt, controls->getPromptLabel());
    EXPECT_EQ(prompt->getPosition(), PointF(W() * 0.5f, pause->getPositionY()));
    EXPECT_EQ(prompt->getOpacity(), 89);
    EXPECT_EQ(prompt->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(prompt->getFontSize(), 0.9f * FontUtil::largeFontSize());
    EXPECT_TRUE(prompt->hasOutline());

    auto* timer = controls->getChildByTagAs<TextLabel>(ControlsLayer::kTimerTag);
    ASSERT_NE(timer, nullptr);
    // No count-down time was given, so the board falls back to 90 seconds.
    EXPECT_EQ(timer->getString(), "1:30");
    EXPECT_EQ(timer->getPosition(), PointF(W() - W() / 20.0f, prompt->getPositionY()));
    EXPECT_EQ(timer->getColor(), ColorRgb(118, 255, 244));
    EXPECT_EQ(timer->getOpacity(), 160);

    auto* settings = controls->getChildByTagAs<Button>(ControlsLayer::kSettingsTag);
    ASSERT_NE(settings, nullptr);
    const float settingsWidth = settings->getContentSize().width * settings->getScaleX();
    EXPECT_NEAR(settingsWidth, W() / 10.0f, 1e-3);
    // The settings button follows the pause button by one pause width plus half its own. With a
    // pause button 80 wide at x 50 and a settings button 100 wide, that is 50 + 80 + 50 = 180.
    EXPECT_NEAR(settings->getPositionX(),
                pause->getPositionX() + pause->getContentSize().width * pause->getScaleX() + 0.5f * settingsWidth, 1e-3);
    EXPECT_EQ(settings->getPositionY(), pause->getPositionY());
    EXPECT_EQ(settings->getOpacity(), 127);
    EXPECT_EQ(settings->getLocalZOrder(), 10);

    BaseCandyCounter* counter = controls->getCandiesEatenLabel();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(controls->getOpponentCandiesEatenLabel(), nullptr);
    // The prompt is at 0.5 of the width and the timer at 0.95, so the counter's icon lands at
    // 0.725.
    EXPECT_NEAR(counter->getIconPosition().x, (prompt->getPositionX() + timer->getPositionX()) / 2.0f, 1e-3)
        << "halfway between prompt and timer";
    // The icon's parent is the widget that holds icon and count, and the widget's parent is the
    // board.
    EXPECT_EQ(counter->getIcon()->getParent()->getParent(), board_) << "the counters live on the board";
}

struct TimerCase {
    const char* name;
    // Seconds for the count-down, where 0 stands for none given.
    int countTime;
    const char* shown;
};
inline void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

// Reuses the whole board fixture and adds the parameter, so each case builds its own board with
// its own time.
class ControlsTimer : public ControlsLayerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(ControlsTimer, TimerShowsTheBoardsSecondsOrNinety) {
    ControlsLayer* controls = controlsOnBoard(kGameModeSoloWithoutStory, GetParam().countTime);
    EXPECT_EQ(controls->getTimerLabel()->getString(), GetParam().shown);
}

// 45 shows that a zero minute is written out, and 125 that seconds below ten get a leading zero: 2
// minutes and 5 seconds become 2:05.
INSTANTIATE_TEST_SUITE_P(Seconds, ControlsTimer,
                         ::testing::Values(TimerCase{"NoneGivenShowsNinety", 0, "1:30"},
                                           TimerCase{"FortyFive", 45, "0:45"},
                                           TimerCase{"TwoMinutesFive", 125, "2:05"}),
                         [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST_F(ControlsLayerTest, OpponentCounterSitsHalfwayAndTheLearnersMirrorsItAcrossThePrompt) {
    ControlsLayer* controls = controlsOnBoard(kGameModeNearbyDevices, 0, true);
    BaseCandyCounter* opponent = controls->getOpponentCandiesEatenLabel();
    BaseCandyCounter* own = controls->getCandiesEatenLabel();
    ASSERT_NE(opponent, nullptr);
    ASSERT_NE(own, nullptr);
    const float promptX = controls->getPromptLabel()->getPositionX();
    // Half the way from prompt to timer, which is 0.225 of the width for a prompt at 0.5 and a
    // timer at 0.95.
    const float half = (controls->getTimerLabel()->getPositionX() - promptX) * 0.5f;
    EXPECT_NEAR(opponent->getIconPosition().x, promptX + half, 1e-3);
    // The mirrored place would be 0.275 of the width. The learner's icon goes further left by half
    // the width of the opponent's counter.
    EXPECT_NEAR(own->getIconPosition().x, promptX - half - 0.5f * opponent->getWidth(), 1e-3);
}

TEST_F(ControlsLayerTest, UpdatingTheCounterRebuildsOnlyTheLearnersWithTheNewCount) {
    ControlsLayer* controls = controlsOnBoard(kGameModeStory);
    BaseCandyCounter* before = controls->getCandiesEatenLabel();
    ASSERT_NE(before, nullptr);
    // The layer takes the count from the detail, so the detail is changed first and the label is
    // refreshed after it.
    detail_->setCandiesEaten(3);
    controls->updateCandiesEatenLabel();
    auto* after = dynamic_cast<DefaultCandyCounter*>(controls->getCandiesEatenLabel());
    ASSERT_NE(after, nullptr);
    // The old pointer is only compared here and not followed, since the old counter may no longer
    // exist.
    EXPECT_NE(static_cast<BaseCandyCounter*>(after), before);
    EXPECT_EQ(after->getCandiesEaten()->getLabel()->getString(), "3");
    EXPECT_EQ(controls->getOpponentCandiesEatenLabel(), nullptr);
    int widgets = 0;
    // The board also has the controls layer as a child, so the counters are picked out by their
    // widget type and not by the number of children.
    for (SceneNode* child : board_->getChildren()) widgets += dynamic_cast<IconWithText*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(widgets, 1) << "the old counter left the board";
}

TEST_F(ControlsLayerTest, LevelControlsHaveNoTimerNorCountersAndTheSettingsButtonAtTheRightEdge) {
    ControlsLayer* controls = ControlsLayer::create();
    scene_->addChild(controls, 2, ControlsLayer::kTag);
    // No board and no strategy exist here, so there is nothing to count or to time.
    controls->addControls(false);
    EXPECT_EQ(controls->getTimerLabel(), nullptr);
    EXPECT_EQ(controls->getChildByTag(ControlsLayer::kTimerTag), nullptr);
    EXPECT_EQ(controls->getCandiesEatenLabel(), nullptr);
    ASSERT_NE(controls->getPromptLabel(), nullptr);
    auto* settings = controls->getChildByTagAs<Button>(ControlsLayer::kSettingsTag);
    ASSERT_NE(settings, nullptr);
    // 0.625 is half the button plus an eighth of its width as a margin. A button 100 wide has its
    // middle 62.5 from the edge and leaves 12.5 free.
    EXPECT_NEAR(settings->getPositionX(), W() - 0.625f * settings->getContentSize().width * settings->getScaleX(),
                1e-3);
}

TEST_F(ControlsLayerTest, SettingsButtonOpensTheSkillFilterOnceAndNotWhileTouchesAreOff) {
    int built = 0;
    int animated = 0;
    // The first hook builds the view and the second animates it. Counting them apart shows that
    // the view is both made and brought in.
    ControlsLayerNeighbours::setSkillFilterView(
        [&built] {
            ++built;
            return SceneNode::create();
        },
        [&animated](SceneNode*) { ++animated; });
    ControlsLayer* controls = controlsOnBoard(kGameModeSoloWithoutStory);
    SceneNode* settings = controls->getChildByTag(ControlsLayer::kSettingsTag);
    // The button's position is relative to the layer. It is turned into a world position first and
    // then, for each tap, into the touch coordinates that tap() takes.
    const PointF at = controls->toWorldSpace(settings->getPosition());

    // The first tap goes to the very same spot as the later ones, so its lack of effect can only
    // come from the switched-off touches.
    controls->setUserInteractionEnabled(false);
    tap(director()->convertToUI(at));
    EXPECT_EQ(built, 0);
    controls->setUserInteractionEnabled(true);

    tap(director()->convertToUI(at));
    // The view is found on the scene and not on the board, under the tag that also lets a second
    // tap notice it.
    SceneNode* view = scene_->getChildByTag(ControlsLayer::kSkillFilterTag);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getLocalZOrder(), 1000);
    EXPECT_EQ(animated, 1);
    tap(director()->convertToUI(at));
    EXPECT_EQ(built, 1) << "a second tap while it is open adds nothing";
}

TEST_F(ControlsLayerTest, AutoPauseWithTouchesOffOpensNoMenuButStillHidesTheBoardsDisplay) {
    int menus = 0;
    // Stands in for the pause menu with an empty node and counts how often one is asked for.
    LayerBaseNeighbours::setPauseMenuBuilder([&menus](const LayerBaseNeighbours::PauseMenuSelectors&, RefCounted*,
                                                      int) {
        ++menus;
        return SceneNode::create();
    });
    ControlsLayer* controls = controlsOnBoard(kGameModeSoloWithoutStory);
    controls->setUserInteractionEnabled(false);
    // The notification starts a pause without any tap, so it arrives even while the layer takes no
    // touches.
    NotificationHub::getInstance()->post("trigger_autopause");
    EXPECT_EQ(menus, 0);
    // Hiding the board's display doesn't depend on the menu: it happens once here without a menu
    // and once more below together with one.
    EXPECT_EQ(board_->hudHidden, 1);

    controls->setUserInteractionEnabled(true);
    NotificationHub::getInstance()->post("trigger_autopause");
    EXPECT_EQ(menus, 1);
    EXPECT_NE(scene_->getChildByTag(9000), nullptr);
    EXPECT_EQ(board_->hudHidden, 2);
}

TEST_F(ControlsLayerTest, RestartGoesToTheBoardsStrategyOrElseToTheLayerBase) {
    int levelRestarts = 0;
    // Catches the fallback, so the test can see which of the two ways a restart took.
    LayerBaseNeighbours::setLevelRestarter([&levelRestarts] { ++levelRestarts; });
    ControlsLayer* controls = controlsOnBoard(kGameModeSoloWithoutStory);
    controls->onRestartClicked(nullptr);
    EXPECT_EQ(strategy_->restarts, 1);
    EXPECT_EQ(levelRestarts, 0);

    board_->setTag(77);  // no board at 1000: a story scene or a designed level
    controls->onRestartClicked(nullptr);
    // Still 1 from the first click: with the tag changed, the strategy isn't reached although the
    // layer still holds it.
    EXPECT_EQ(strategy_->restarts, 1);
    EXPECT_EQ(levelRestarts, 1);
}

TEST_F(ControlsLayerTest, PromptShowsTheAnswerAfterItsLastLetterAndANewPromptReplacesIt) {
    ControlsLayer* controls = controlsOnBoard(kGameModeSoloWithoutStory);
    TextLabel* prompt = controls->getPromptLabel();
    controls->updatePrompt(BoxedString::create("Eat candies equal to"), IntegralAnswer::create(7), false);
    EXPECT_EQ(prompt->getString(), "Eat candies equal to");
    EXPECT_EQ(prompt->getHorizontalAlignment(), TextLabel::HAlign::CENTER);
    SceneNode* answer = prompt->getChildByTag(ControlsLayer::kAnswerNodeTag);
    ASSERT_NE(answer, nullptr);
    // The answer is a child of the prompt, so its position and that of the letter are in the same
    // coordinates and can be compared directly.
    const PointF last = prompt->getLetter(prompt->getLetterCount() - 1)->getPosition();
    EXPECT_EQ(answer->getPosition(), PointF(last.x + W() / 25.0f, last.y));
    EXPECT_EQ(answer->getOpacity(), 89);
    // Anchored at the middle of its left edge, the answer grows to the right, so a longer one
    // doesn't run back into the text.
    EXPECT_EQ(answer->getAnchorPoint(), PointF(0.0f, 0.5f));

    controls->updatePrompt(BoxedString::create("Eat"), IntegralAnswer::create(8), false);
    int answers = 0;
    // Looking up by tag would find one answer even if the old one had stayed, so the children are
    // counted.
    for (SceneNode* child : prompt->getChildren()) answers += child->getTag() == ControlsLayer::kAnswerNodeTag ? 1 : 0;
    EXPECT_EQ(answers, 1);
}

// One row of mode and language with the font size and the width limit expected for it.
struct FitCase {
    const char* name;
    GameMode mode;
    const char* language;
    float fontFactor;  // of the large size; 0.9 is the label's own
    float widest;      // in 21sts of the width
};
inline void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PromptFitting : public ControlsLayerTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(PromptFitting, LongPromptIsHeldToItsWidthAndSplitScreenShrinksForeignFonts) {
    const FitCase& c = GetParam();
    // Set before the controls are built, so that the prompt is made and fitted under this
    // language.
    LocalizationSystem::sharedLocalSystem()->setLanguage(std::string(c.language));
    ControlsLayer* controls = controlsOnBoard(c.mode);
    // Eighty wide letters can't fit on one line, so the limit on the width has to take effect.
    const std::string longText(80, 'm');
    controls->updatePrompt(BoxedString::create(longText), IntegralAnswer::create(7), false);
    TextLabel* prompt = controls->getPromptLabel();
    EXPECT_FLOAT_EQ(prompt->getFontSize(), c.fontFactor * FontUtil::largeFontSize());
    // With 8.4 parts of 21 the split screen allows 0.4 of the width, against 10 of 21, or about
    // 0.476, elsewhere.
    EXPECT_NEAR(prompt->getDimensions().width, W() / 21.0f * c.widest, 1e-2);
}

// German appears in both modes to show that the language alone doesn't shrink the font. In split
// screen it drops to 0.7 and Korean to 0.6, while English keeps 0.9.
INSTANTIATE_TEST_SUITE_P(
    Modes, PromptFitting,
    ::testing::Values(FitCase{"SoloEnglish", kGameModeSoloWithoutStory, "en", 0.9f, 10.0f},
                      FitCase{"SoloGerman", kGameModeSoloWithoutStory, "de", 0.9f, 10.0f},
                      FitCase{"SplitScreenEnglish", kGameModeSplitScreen, "en", 0.9f, 8.4f},
                      FitCase{"SplitScreenGerman", kGameModeSplitScreen, "de", 0.7f, 8.4f},
                      FitCase{"SplitScreenKorean", kGameModeSplitScreen, "ko", 0.6f, 8.4f}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(ControlsLayerTest, AnimatedPromptGrowsOverItsOverlayAndComesBack) {
    ControlsLayer* controls = controlsOnBoard(kGameModeSoloWithoutStory);
    TextLabel* prompt = controls->getPromptLabel();
    controls->updatePrompt(BoxedString::create("Eat"), IntegralAnswer::create(7), true);
    SceneNode* overlay = controls->getOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), board_);
    // The controls layer sits at z 10 on the same board, so an overlay at 50 covers it.
    EXPECT_EQ(overlay->getLocalZOrder(), 50);
    EXPECT_EQ(overlay->getOpacity(), 153);
    // The prompt moves into the overlay for the animation. Left in the controls layer, it would
    // lie beneath the overlay.
    EXPECT_EQ(prompt->getParent(), overlay);

    // Just after the growing has ended, when the prompt is at one and a half times its size and
    // fully opaque.
    advance(0.55f);
    EXPECT_NEAR(prompt->getScaleX(), 1.5f, 0.02f);
    EXPECT_EQ(prompt->getOpacity(), 255);
    // Nearly three seconds in all. By now the prompt must be back under the controls and the
    // overlay gone, or later prompts would start from the wrong parent.
    advance(2.4f);
    EXPECT_EQ(prompt->getParent(), controls);
    EXPECT_EQ(controls->getOverlay(), nullptr);
    EXPECT_NEAR(prompt->getScaleX(), 1.0f, 0.02f);
    EXPECT_EQ(prompt->getLetter(prompt->getLetterCount() - 1)->getOpacity(), 102);
}

TEST_F(ControlsLayerTest, ForwardButtonPointsForwardAndEndsTheStoryScene) {
    // Records each node offered to the hook, in order, so the end of the search can be checked.
    std::vector<SceneNode*> asked;
    SceneNode* story = SceneNode::create();
    // Answers true for the story node alone, which tells the caller that the scene was ended and
    // no further node need be tried.
    ControlsLayerNeighbours::setStorySceneEnder([&asked, story](SceneNode* node) {
        asked.push_back(node);
        return node == story;
    });
    Scene* scene = scene_;
    // The story is a sibling of the controls on the scene, so the button has to look beyond its
    // own layer to find it.
    scene->addChild(story, 1, 8888);
    ControlsLayer* controls = ControlsLayer::create();
    scene->addChild(controls, 1, ControlsLayer::kTag);
    controls->addForwardButton();
    auto* forward = controls->getChildByTagAs<IconWithText>(ControlsLayer::kForwardTag);
    ASSERT_NE(forward, nullptr);
    Sprite* icon = forward->getIconSprite();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getFrameName(), "rewind.png");
    // The picture is the rewind one, and half a turn makes it point forward.
    EXPECT_EQ(icon->getRotation(), 180.0f);
    EXPECT_EQ(icon->getOpacity(), 127);
    const float h = icon->getContentSize().height * icon->getScaleY();
    EXPECT_NEAR(h, H() / 11.0f, 1e-3);
    // The same 0.625 is used both ways: half the icon plus an eighth of its size as a margin from
    // the right and the bottom edge. An icon 60 high has its middle at 37.5.
    EXPECT_EQ(forward->getPosition(),
              PointF(W() - 0.625f * icon->getContentSize().width * icon->getScaleX(), 0.625f * h));

    // Sounds may have been played before, so the number is taken just ahead of the tap and
    // compared, not expected to be one.
    const std::size_t bleepsBefore = playedSounds().size();
    tap(director()->convertToUI(forward->getPosition()));
    EXPECT_GT(playedSounds().size(), bleepsBefore);
    // Stops the test here if the hook was never called, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), story) << "the search stops at the story scene";
}

}  // namespace
