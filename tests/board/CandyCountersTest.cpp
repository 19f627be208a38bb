// The candy counters as a player sees them: the bar that fills towards a
// target (also a character's health bar) and the board's heads-up count.
#include <ostream>
#include <string>
#include <vector>

#include "board/counters/DefaultCandyCounter.h"
#include "board/counters/ProgressBarCandyCounter.h"
#include "engine/BoxedString.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "ui/UiFixture.h"
#include "ui/widgets/IconWithText.h"

namespace {

// Fixture for both kinds of counter. SetUp() registers the pictures and their sizes before a test
// creates a counter, because widths and scales are worked out from those sizes. Tests then put a
// counter on the running scene, move time on with advance() and read the nodes back.
class CandyCounters : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        frame("bar_bg.png", SizeF(200.0f, 20.0f));
        frame("bar_small_bg.png", SizeF(100.0f, 10.0f));
        frame("bar_enemy_small_fg.png", SizeF(96.0f, 8.0f));
        frame("bar_hero_fg.png", SizeF(190.0f, 16.0f));
        frame("counter-candy.png", SizeF(64.0f, 64.0f));
        // The long bar's pictures are registered under their paths and the others as frames by
        // name, which is why the style test has two ways of asking a sprite what it shows.
        image("Assets/image/tessavon/result/counter_background_long.png", SizeF(800.0f, 60.0f));
        image("Assets/image/tessavon/result/candy_counter_bar_long.png", SizeF(780.0f, 40.0f));
        scene_ = runScene();
    }

    // A health bar of `eaten` out of `total` on the running scene.
    ProgressBarCandyCounter* bar(int eaten, int total, const char* style = "bar_enemy_small") {
        ProgressBarCandyCounter* counter = ProgressBarCandyCounter::create();
        // init() returns the counter itself on success and null for a style it doesn't know.
        // EXPECT is used because the ASSERT macros can't be used in a function that returns a
        // value.
        EXPECT_EQ(counter->init(eaten, total, 300.0f, 200.0f, BoxedString::create(style)), counter);
        counter->addToParentZ(static_cast<SceneNode*>(scene_), 5);
        held_.emplace_back(counter);  // as the owner of a counter does
        return counter;
    }

    // Goes through the slider, so it must not be called after onBeforeExit(), when getPowerBar()
    // is null.
    static float value(ProgressBarCandyCounter* counter) { return counter->getPowerBar()->getValue(); }

    Scene* scene_ = nullptr;
    // Keeps the counters alive for as long as a test uses their raw pointers. The element type is
    // the common base, so bars and heads-up counters fit in the same list.
    std::vector<RefPtr<RefCounted>> held_;
};

TEST_F(CandyCounters, BarStartsAtTheShareAndStepsToTheNewShareInTenSteps) {
    ProgressBarCandyCounter* counter = bar(3, 10);
    // The slider runs from 0 to 100, so 3 of 10 reads as 30.
    EXPECT_FLOAT_EQ(value(counter), 30.0f);

    // The new share is 50, so the way to go is 20 and each of the ten steps adds 2.
    counter->updateAndTotalCandiesToCollectAndTagAndIsVisible(5, 10, 0, true);
    std::vector<float> seen;
    for (int i = 0; i < 10; ++i) {
        advance(0.1f);
        seen.push_back(value(counter));
    }
    // The first step gives 32 and the tenth, with i = 9, gives 32 + 18 = 50. The tolerance allows
    // for rounding that adds up over the steps.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(seen[i], 32.0f + 2.0f * i, 1e-3) << "after step " << i + 1;
    // Another second shows that no step follows the tenth.
    advance(1.0f);
    EXPECT_NEAR(value(counter), 50.0f, 1e-3);
}

TEST_F(CandyCounters, BarNeverPassesFullAndSkipsTheStepsBeyond) {
    ProgressBarCandyCounter* counter = bar(95, 100);
    // 12 of 10 would be 120, which is 25 above the starting 95, so a step is 2.5. The second step
    // lands exactly on 100 and a third would reach 102.5, so the bar has to stay where it is.
    counter->updateAndTotalCandiesToCollectAndTagAndIsVisibleWithDuration(12, 10, 0, true, 1.0f);
    advance(0.1f);
    EXPECT_NEAR(value(counter), 97.5f, 1e-3);
    advance(0.1f);
    EXPECT_NEAR(value(counter), 100.0f, 1e-3);
    advance(1.0f);
    EXPECT_NEAR(value(counter), 100.0f, 1e-3);
}

TEST_F(CandyCounters, NewerUpdateStopsTheOlderSteppingAndEndsOnItsOwnTarget) {
    ProgressBarCandyCounter* counter = bar(0, 10);
    counter->updateAndTotalCandiesToCollectAndTagAndIsVisible(5, 10, 0, true);
    advance(0.5f);
    const float halfway = value(counter);
    // Half the time has passed, so the bar must be under way but not there. The range leaves open
    // which step falls exactly on the half second.
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 50.0f);

    counter->updateAndTotalCandiesToCollectAndTagAndIsVisible(8, 10, 0, true);
    // Three seconds are far more than one stepping takes, so leftover steps of the first update
    // would have time to push the bar off 80.
    advance(3.0f);
    EXPECT_NEAR(value(counter), 80.0f, 1e-3);
}

TEST_F(CandyCounters, ZeroTotalStartsEmptyAndAnUpdateWithZeroTotalChangesNothing) {
    ProgressBarCandyCounter* counter = bar(4, 0);
    EXPECT_FLOAT_EQ(value(counter), 0.0f);
    // Sets a value that neither the start nor the update would produce, so an untouched bar can be
    // told from one put back to zero.
    counter->getPowerBar()->setValue(40.0f);
    counter->updateAndTotalCandiesToCollectAndTagAndIsVisible(9, 0, 0, true);
    advance(2.0f);
    EXPECT_FLOAT_EQ(value(counter), 40.0f);
}

TEST_F(CandyCounters, SteppingKeepsTheCounterAliveWhenNobodyElseHoldsIt) {
    ProgressBarCandyCounter* counter = bar(0, 4);
    counter->updateAndTotalCandiesToCollectAndTagAndIsVisible(4, 4, 0, true);
    // The order matters: the stepping has to be running before the last outside reference goes, or
    // nothing would keep the counter alive.
    held_.clear();
    drain();  // only the stepping holds the counter now
    advance(1.5f);
    // The slider is looked up on the scene because the counter may be gone once the stepping has
    // ended, so its pointer must not be used here.
    auto* slider = dynamic_cast<Slider*>(scene_->getChildByTag(ProgressBarCandyCounter::kBarTag));
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->getValue(), 100.0f, 1e-3);
}

struct StyleCase {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits or underscores.
    const char* name;
    const char* style;
    const char* background;  // frame name, or file path for the long bar
    const char* progress;
    float backgroundWidth;
};
// GoogleTest finds this by argument type and prints the case's name in a failure instead of its
// raw bytes.
inline void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class CandyCounterStyles : public CandyCounters, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(CandyCounterStyles, StyleChoosesThePicturesAndTheBackgroundIsFifteenPercentOfTheWindow) {
    const StyleCase& c = GetParam();
    ProgressBarCandyCounter* counter = bar(1, 2, c.style);
    Slider* slider = counter->getPowerBar();
    Sprite* background = slider->getBackgroundSprite();
    // A slash marks a path, and the answer decides for both pictures whether the file name or the
    // frame name is compared.
    const bool files = std::string(c.background).find('/') != std::string::npos;
    EXPECT_EQ(files ? background->getFileName() : background->getFrameName(), c.background);
    EXPECT_EQ(files ? slider->getProgressSprite()->getFileName() : slider->getProgressSprite()->getFrameName(),
              c.progress);
    EXPECT_EQ(background->getOpacity(), 89);
    EXPECT_EQ(background->getTag(), 100);
    EXPECT_EQ(slider->getTag(), 500);
    EXPECT_EQ(slider->getPosition(), PointF(300.0f, 200.0f));
    EXPECT_EQ(slider->getParent(), scene_);
    EXPECT_EQ(slider->getLocalZOrder(), 1) << "the z asked for is not used";
    // The scale makes up for the picture's own width. In a window 1000 wide the bar is 150, so a
    // picture of 100 needs a scale of 1.5 and one of 800 a scale of 0.1875.
    EXPECT_NEAR(background->getContentSize().width * slider->getScale(), 0.15f * W(), 1e-3);
    EXPECT_NEAR(counter->getWidth(), 0.15f * W(), 1e-3);
    EXPECT_EQ(counter->getProgressBackground(), background);
    // A bar has no separate icon, so the background stands in for it.
    EXPECT_EQ(counter->getIcon(), background);
}

// For the two bar styles the progress frame is the style plus "_fg.png", while the background
// depends on whether the style contains "small". The long style takes both pictures from files.
INSTANTIATE_TEST_SUITE_P(
    Styles, CandyCounterStyles,
    ::testing::Values(
        StyleCase{"SmallEnemyBar", "bar_enemy_small", "bar_small_bg.png", "bar_enemy_small_fg.png", 100.0f},
        StyleCase{"BarWithoutSmall", "bar_hero", "bar_bg.png", "bar_hero_fg.png", 200.0f},
        StyleCase{"LongResultBar", "long", "Assets/image/tessavon/result/counter_background_long.png",
                  "Assets/image/tessavon/result/candy_counter_bar_long.png", 800.0f}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

TEST_F(CandyCounters, StyleOfNoKnownKindGivesNoCounterAndEveryCallIsHarmless) {
    // Built by hand because bar() expects init() to succeed. The RefPtr keeps the half-built
    // counter alive for the calls that follow.
    RefPtr<ProgressBarCandyCounter> counter(ProgressBarCandyCounter::create());
    EXPECT_EQ(counter->init(1, 2, 0.0f, 0.0f, BoxedString::create("candy")), nullptr);
    EXPECT_TRUE(logged("candy"));
    counter->addToParentZ(static_cast<SceneNode*>(scene_), 1);
    counter->updateAndTotalCandiesToCollectAndTagAndIsVisible(2, 2, 0, true);
    counter->setOpacity(10);
    counter->inflateDeflateFor(1.0f);
    counter->removeFromParent();
    EXPECT_EQ(counter->getWidth(), 0.0f);
    EXPECT_EQ(counter->getIcon(), nullptr);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(CandyCounters, OpacityReachesBarBackgroundProgressAndRelatedLabel) {
    ProgressBarCandyCounter* counter = bar(1, 2);
    TextLabel* label = TextLabel::create("3 / 4", "", 20.0f);
    scene_->addChild(label);
    counter->setRelatedText(label);
    // One call has to reach four nodes: the slider, its two pictures and the label, which the test
    // itself put on the scene.
    counter->setOpacity(40);
    Slider* slider = counter->getPowerBar();
    EXPECT_EQ(slider->getOpacity(), 40);
    EXPECT_EQ(slider->getBackgroundSprite()->getOpacity(), 40);
    EXPECT_EQ(slider->getProgressSprite()->getOpacity(), 40);
    EXPECT_EQ(label->getOpacity(), 40);
}

TEST_F(CandyCounters, BeforeExitTakesBarAndRelatedLabelOffTheScreenAndLaterCallsDoNothing) {
    ProgressBarCandyCounter* counter = bar(1, 2);
    TextLabel* label = TextLabel::create("1 / 2", "", 20.0f);
    scene_->addChild(label);
    counter->setRelatedText(label);
    // Starts a stepping first, so the bar is taken away while steps are still due.
    counter->updateAndTotalCandiesToCollectAndTagAndIsVisible(2, 2, 0, true);
    counter->onBeforeExit();
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_EQ(counter->getPowerBar(), nullptr);
    EXPECT_EQ(counter->getRelatedText(), nullptr);
    counter->setPosition(PointF(1.0f, 1.0f));
    counter->updateAndTotalCandiesToCollectAndTagAndIsVisible(1, 2, 0, true);
    // Lets the steps of both updates fall due. They must cope with the missing bar.
    advance(1.5f);
    // Without a bar there is no place to report, so the answer is the default point and not the
    // (1, 1) asked for above.
    EXPECT_EQ(counter->getIconPosition(), PointF());
}

// ---- the board's heads-up counter

class DefaultCounter : public CandyCounters {
protected:
    // Counterpart of bar() for the heads-up counter, with a fixed total of 30. The style names the
    // icon's frame without its ".png".
    DefaultCandyCounter* counter(int eaten) {
        DefaultCandyCounter* c = DefaultCandyCounter::create();
        EXPECT_EQ(c->init(eaten, 30, 400.0f, 700.0f, BoxedString::create("counter-candy")), c);
        c->addToParentZ(static_cast<SceneNode*>(scene_), 4);
        held_.emplace_back(c);
        return c;
    }
};

TEST_F(DefaultCounter, IconIsASixteenthOfTheWindowWideAndTheCountATwentiethHighBesideIt) {
    DefaultCandyCounter* c = counter(3);
    IconWithText* widget = c->getCandiesEaten();
    Sprite* icon = widget->getIconSprite();
    TextLabel* label = widget->getLabel();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(icon->getFrameName(), "counter-candy.png");
    EXPECT_NEAR(icon->getContentSize().width * icon->getScale(), W() / 16.0f, 1e-3);
    EXPECT_NEAR(label->getContentSize().height * label->getScaleY(), H() / 20.0f, 1e-3);
    EXPECT_EQ(label->getString(), "3");
    EXPECT_EQ(icon->getPosition(), PointF(400.0f, 700.0f));
    // The count stands one icon width to the right of the icon, at the same height.
    EXPECT_EQ(label->getPosition(), PointF(400.0f + W() / 16.0f, 700.0f));
    EXPECT_EQ(icon->getOpacity(), 80);
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(widget->getTag(), DefaultCandyCounter::kCounterTag);
    EXPECT_EQ(widget->getParent(), scene_);
    // This counter keeps the z it was given, unlike the bar, which ends up at 1.
    EXPECT_EQ(widget->getLocalZOrder(), 4);
    EXPECT_NEAR(c->getWidth(), W() / 16.0f, 1e-3);
    EXPECT_EQ(c->getIcon(), icon);
}

TEST_F(DefaultCounter, UpdateShowsTheCountTagsTheWidgetAndHidesItOnRequest) {
    DefaultCandyCounter* c = counter(0);
    // The count changes at once, so the checks follow without advance() even though a duration is
    // given.
    c->updateAndTotalCandiesToCollectAndTagAndIsVisibleWithDuration(12, 30, 77, false, 1.0f);
    IconWithText* widget = c->getCandiesEaten();
    EXPECT_EQ(widget->getLabel()->getString(), "12");
    EXPECT_EQ(widget->getTag(), 77);
    // The tag goes to the label and the icon as well as to the widget, and hiding is likewise
    // checked on both parts.
    EXPECT_EQ(widget->getLabel()->getTag(), 77);
    EXPECT_EQ(widget->getIconSprite()->getTag(), 77);
    EXPECT_FALSE(widget->getLabel()->isVisible());
    EXPECT_FALSE(widget->getIconSprite()->isVisible());
}

TEST_F(DefaultCounter, MovingKeepsTheCountBesideTheIconAndRemovalTakesItAway) {
    DefaultCandyCounter* c = counter(1);
    c->setPosition(PointF(100.0f, 50.0f));
    EXPECT_EQ(c->getIconPosition(), PointF(100.0f, 50.0f));
    // The label has to move along, keeping its offset of a sixteenth of the window's width.
    EXPECT_EQ(c->getCandiesEaten()->getLabel()->getPosition(), PointF(100.0f + W() / 16.0f, 50.0f));
    c->removeFromParent();
    EXPECT_EQ(c->getCandiesEaten(), nullptr);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    c->onBeforeExit();  // twice is harmless
}

}  // namespace
