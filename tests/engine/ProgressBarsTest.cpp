/*
 * Checks that the slider and the loading bar turn a number into the visible width of a bar image.
 * The fixture registers a background 200 wide and a bar 180 wide, so the expected widths are
 * shares of 180. Both controls clamp their input, and both refuse to be made when an image they
 * need is missing.
 */
#include "NodeTestScene.h"

#include "engine/LoadingBar.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"

namespace {

class ProgressBarsTest : public NodeTestScene {
protected:
    void SetUp() override {
        NodeTestScene::SetUp();
        image("Assets/image/tessavon/result/counter_background_long.png", SizeF(200, 20));
        image("Assets/image/tessavon/result/candy_counter_bar_long.png", SizeF(180, 16));
    }
    // Makes a new slider at each call, so no case inherits another's range or value. The thumb is
    // a sprite without an image.
    Slider* slider() {
        return Slider::create(Sprite::create("Assets/image/tessavon/result/counter_background_long.png"),
                              Sprite::create("Assets/image/tessavon/result/candy_counter_bar_long.png"),
                              Sprite::create());
    }
};

TEST_F(ProgressBarsTest, TheSliderShowsItsValueShare) {
    Slider* bar = slider();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), SizeF(200, 20));
    bar->setMinimumValue(0);
    bar->setMaximumValue(100);
    bar->setValue(25);
    EXPECT_FLOAT_EQ(bar->getValue(), 25);
    // 25 of 100 is a quarter, and 180 / 4 = 45. The thumb sits at that same x, halfway up the
    // background's height of 20.
    EXPECT_FLOAT_EQ(bar->getProgressSprite()->getContentSize().width, 45);
    EXPECT_EQ(bar->getThumbSprite()->getPosition(), PointF(45, 10));
    EXPECT_EQ(bar->getBackgroundSprite()->getFileName(),
              "Assets/image/tessavon/result/counter_background_long.png");
}

TEST_F(ProgressBarsTest, TheSliderValueStaysWithinItsRange) {
    struct Case {
        const char* name;
        float min, max, value;
        float expected;
        float progressWidth;
    };
    const std::vector<Case> cases = {
        {"inside", 0, 100, 50, 50, 90},
        {"above the maximum", 0, 100, 130, 100, 180},
        {"below the minimum", 0, 100, -5, 0, 0},
        {"an offset range", 10, 20, 15, 15, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slider* bar = slider();
        bar->setMaximumValue(c.max);
        bar->setMinimumValue(c.min);
        bar->setValue(c.value);
        EXPECT_FLOAT_EQ(bar->getValue(), c.expected);
        // The width follows the position within the range, not the value itself: 15 in 10 to 20 is
        // (15 - 10) / (20 - 10) = 0.5, so 90 of 180. Values outside are clamped first, so 130
        // shows the full 180.
        EXPECT_FLOAT_EQ(bar->getProgressSprite()->getContentSize().width, c.progressWidth);
    }
    Slider* bar = slider();
    bar->setMaximumValue(100);
    bar->setValue(80);
    bar->setMaximumValue(50);  // lowering the maximum pulls the value down
    EXPECT_FLOAT_EQ(bar->getValue(), 50);
    // The range is now 70 to 70, so the value of 50 is pulled up to the only one left.
    bar->setMinimumValue(70);  // a minimum above the maximum raises it
    EXPECT_FLOAT_EQ(bar->getMaximumValue(), 70);
    EXPECT_FLOAT_EQ(bar->getValue(), 70);
}

TEST_F(ProgressBarsTest, ASliderNeedsABackgroundAndAProgressImage) {
    EXPECT_EQ(Slider::create(nullptr, Sprite::create(), Sprite::create()), nullptr);
    EXPECT_EQ(Slider::create(Sprite::create(), nullptr, nullptr), nullptr);
    EXPECT_NE(Slider::create(Sprite::create(), Sprite::create(), nullptr), nullptr);  // no thumb is fine
}

TEST_F(ProgressBarsTest, TheLoadingBarIsCutToItsPercent) {
    LoadingBar* bar = LoadingBar::create("Assets/image/tessavon/result/candy_counter_bar_long.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), SizeF(180, 16));
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);
    EXPECT_FLOAT_EQ(bar->getBarSprite()->getContentSize().width, 0);
    const std::vector<std::pair<float, float>> cases = {{50, 50}, {100, 100}, {140, 100}, {-3, 0}, {12.5f, 12.5f}};
    for (const auto& c : cases) {
        bar->setPercent(c.first);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.second);
        // The bar image is cut while the control keeps its full size. 12.5 percent shows 22.5 of
        // 180, and 140 is held at 100.
        EXPECT_FLOAT_EQ(bar->getBarSprite()->getContentSize().width, 180 * c.second / 100);
    }
    // The counter background hangs behind it.
    Sprite* background = Sprite::create("Assets/image/tessavon/result/counter_background_long.png");
    bar->addChild(background, -1);
    // The negative order sorts the background before the bar's own sprite, although it was added
    // later.
    EXPECT_EQ(bar->getChildren().front(), background);
}

TEST_F(ProgressBarsTest, ALoadingBarWithoutItsImageIsNull) {
    AndroidLog::clear();
    EXPECT_EQ(LoadingBar::create("Assets/none.png"), nullptr);
    // The one log line comes from the sprite that could not load, not from the bar.
    EXPECT_EQ(logLinesTagged("Sprite"), 1u);
}

}  // namespace
