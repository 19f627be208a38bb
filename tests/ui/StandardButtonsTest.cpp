// The buttons and background every screen gets: their sizes and places on a
// 768-high phone and tablet window, and the background's fit modes.
#include <ostream>
#include <string>

#include "app/TessavonColor.h"
#include "engine/BoxedString.h"
#include "engine/Button.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "ui/TessavonLayerBase.h"
#include "ui/widgets/IconWithText.h"
#include "UiFixture.h"

namespace {

// Uses the vertical scale, so it is also right for a node scaled differently each way. The scale
// of a parent is not counted.
float shownHeight(SceneNode* node) { return node->getContentSize().height * node->getScaleY(); }

// Overrides the dismiss hook to count its calls, so a test can see that the OK button reaches it.
class Dismissing : public TessavonLayerBase {
public:
    static Dismissing* create() { return makeAutoreleased<Dismissing>(); }
    void _dismissButtonClicked_() override { ++dismissed; }
    int dismissed = 0;
};

class StandardButtons : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        frames();
    }
    // Kept apart from SetUp because onTablet must register the same frames again after it switches
    // the device.
    void frames() {
        frame("pause.png", SizeF(64.0f, 64.0f));
        frame("back.png", SizeF(90.0f, 120.0f));
        frame("button4.png", SizeF(200.0f, 100.0f));
        frame("turquoise_blue.webp", SizeF(300.0f, 120.0f));
    }
    // Call this before making the layer to be measured: the buttons take their size when they are
    // set up, and those made earlier keep the phone's.
    void onTablet() {
        Device tablet;
        tablet.tablet = true;
        useDevice(tablet);
        frames();
    }
    TessavonLayerBase* layerOnScene() {
        TessavonLayerBase* layer = TessavonLayerBase::create();
        sceneWith(layer);
        return layer;
    }
};

TEST_F(StandardButtons, ThePauseButtonSitsInTheTopLeftCorner) {
    TessavonLayerBase* layer = layerOnScene();
    Button* pause = layer->setupPauseButton();
    ASSERT_NE(pause, nullptr);
    // An eighth of the window height on a phone: 768 / 8 = 96, so the 64-high frame is scaled by
    // 1.5.
    EXPECT_FLOAT_EQ(shownHeight(pause), 96.0f);
    EXPECT_FLOAT_EQ(pause->getPositionY(), 768.0f - 60.0f);
    EXPECT_FLOAT_EQ(pause->getPositionX(), 60.0f);
    EXPECT_EQ(pause->getTag(), 1001);
    EXPECT_EQ(pause->getLocalZOrder(), 100);
    // 127 is half of the full 255, rounded down, so the game shows through the button.
    EXPECT_EQ(pause->getOpacity(), 127);
    EXPECT_EQ(layer->getExitButton(), pause);  // the pause and exit lookups share tag 1001

    onTablet();
    TessavonLayerBase* onTab = layerOnScene();
    // A tenth of the window height on a tablet: 768 / 10 = 76.8.
    EXPECT_FLOAT_EQ(shownHeight(onTab->setupPauseButton()), 76.8f);
}

TEST_F(StandardButtons, TheBackButtonIsASixthOfThePhoneWindowHigh) {
    TessavonLayerBase* layer = layerOnScene();
    layer->addBackButton();
    auto* back = dynamic_cast<IconWithText*>(layer->getBackButton());
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(shownHeight(back->getIconSprite()), 128.0f);
    EXPECT_EQ(back->getLocalZOrder(), 10);
    // The shown width. The 120-high frame is scaled to 128, so its 90 becomes 96.
    const float width = 90.0f * back->getIconSprite()->getScale();
    // Three quarters of the icon's own size from the left and the top: 96 x 0.75 = 72 across, and
    // 128 x 0.75 = 96 below the top edge.
    EXPECT_FLOAT_EQ(back->getPosition().x, width * 0.75f);
    EXPECT_FLOAT_EQ(back->getPosition().y, 768.0f - 96.0f);

    onTablet();
    TessavonLayerBase* onTab = layerOnScene();
    onTab->addBackButton();
    // An eighth of the window on a tablet, 768 / 8 = 96, instead of the phone's sixth.
    EXPECT_FLOAT_EQ(shownHeight(static_cast<IconWithText*>(onTab->getBackButton())->getIconSprite()), 96.0f);
}

// The layer's scene is the only one on the stack, so quitting has nothing to return to and must
// ask the builder for a home scene.
TEST_F(StandardButtons, TheBackButtonQuitsTheScreen) {
    int homes = 0;
    LayerBaseNeighbours::setHomeSceneBuilder([&homes] {
        ++homes;
        return Scene::create();
    });
    TessavonLayerBase* layer = layerOnScene();
    layer->addBackButton();
    tapAt(static_cast<IconWithText*>(layer->getBackButton())->getPosition());
    tick(2);
    EXPECT_EQ(homes, 1);
}

TEST_F(StandardButtons, TheExitButtonLeavesTheScreenAndPopsIt) {
    Scene* below = runScene();
    Scene* above = Scene::create();
    // A second scene is pushed so that the exit has one to go back to; the tick makes it the
    // running scene before the layer is added.
    director()->pushScene(above);
    tick();
    TessavonLayerBase* layer = TessavonLayerBase::create();
    above->addChild(layer);
    layer->addExitButton(PointF(1200.0f, 700.0f));
    // The exit button is found through the same lookup as the back button, so a layer is expected
    // to have one or the other.
    auto* exit = dynamic_cast<IconWithText*>(layer->getBackButton());
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->getLabel()->getString(), "Exit");
    EXPECT_TRUE(exit->getLabel()->hasOutline());
    EXPECT_FLOAT_EQ(shownHeight(exit->getIconSprite()), 768.0f / 9.0f);
    EXPECT_FLOAT_EQ(exit->getLabel()->getFontSize(), 31.0f);
    tapAt(PointF(1200.0f, 700.0f));
    // The layer leaves its scene during the tap itself, while the change of scene shows only after
    // the next tick.
    EXPECT_EQ(layer->getParent(), nullptr);
    tick();
    EXPECT_EQ(director()->getRunningScene(), below);
}

TEST_F(StandardButtons, TheOkButtonFitsItsLabelAndCallsTheDismissHook) {
    Dismissing* layer = Dismissing::create();
    sceneWith(layer);
    IconWithText* ok = layer->setupOkButton(PointF(683.0f, 200.0f));
    EXPECT_EQ(ok->getTag(), 999);
    EXPECT_EQ(ok->getLocalZOrder(), 1002);
    EXPECT_EQ(ok->getLabel()->getString(), "Go!");
    // Three quarters of full opacity: 255 x 0.75 = 191.25, cut to 191.
    EXPECT_EQ(ok->getLabel()->getOpacity(), 191);
    // The button is its own argument, so the handler receives the button that was tapped.
    EXPECT_EQ(ok->getArgument(), ok);
    EXPECT_FLOAT_EQ(shownHeight(ok->getIconSprite()), 96.0f);
    EXPECT_FLOAT_EQ(ok->getLabel()->getScale(), 0.7f);  // "Go!" is narrower than 0.9 x the icon
    EXPECT_FLOAT_EQ(ok->getLabel()->getPositionY(), 200.0f + 5.0f);
    tapAt(PointF(683.0f, 200.0f));
    EXPECT_EQ(layer->dismissed, 1);
}

TEST_F(StandardButtons, ALabelWiderThanTheIconIsScaledToNineTenthsOfIt) {
    TessavonLayerBase* layer = layerOnScene();
    // The button is never put on the scene: the label scale depends only on the sizes of the icon
    // and the text. The name "button4" put into "%s.png" picks the frame that is 200 wide.
    IconWithText* wide = IconWithText::create()->init2(BoxedString::create("A very long caption"), nullptr, 30.0f,
                                                       PointF(), 1, TessavonColor::blackColor(),
                                                       BoxedString::create("button4"), BoxedString::create("%s.png"));
    const float labelWidth = wide->getLabel()->getContentSize().width;
    // The label may take up 200 x 0.9 = 180. A text 360 wide, for example, would get a scale of
    // 0.5.
    EXPECT_FLOAT_EQ(layer->computeLabelScale(wide), 200.0f * 0.9f / labelWidth);
    EXPECT_LT(layer->computeLabelScale(wide), 1.0f);
}

// One background mode with the scales expected for it; the name serves as the test's suffix and in
// failure messages.
struct BackgroundCase {
    const char* name;
    int mode;
    float scaleX;
    float scaleY;
};
// googletest finds this by the type of its argument, so it must stay in the same namespace as
// BackgroundCase. Without it a failure would print the raw bytes of the struct.
inline void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the shared fixture, so each case runs with the same window and frames as
// the other tests.
class BackgroundModes : public StandardButtons, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundModes, TheImageIsScaledByItsModeAndCentred) {
    image("Assets/image/bg.png", SizeF(2048.0f, 1536.0f));
    TessavonLayerBase* layer = layerOnScene();
    layer->setupBackgroundMode(BoxedString::create("Assets/image/bg.png"), GetParam().mode);
    Sprite* background = layer->getBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(layer->getChildByTag(90909081), background);
    EXPECT_EQ(background->getLocalZOrder(), 0);
    EXPECT_EQ(background->getPosition(), PointF(683.0f, 384.0f));
    EXPECT_FLOAT_EQ(background->getScaleX(), GetParam().scaleX);
    EXPECT_FLOAT_EQ(background->getScaleY(), GetParam().scaleY);
}

// The 2048 x 1536 image needs about 0.667 to match the window's width and 0.5 to match its height.
// Fill takes the larger and runs over the top and bottom, Fit takes the smaller and leaves the
// sides free, and Stretch uses both. FitWidth gives the same numbers as Fill for this image, so a
// wider image would be needed to tell them apart. Suffixes must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Modes, BackgroundModes,
    ::testing::Values(BackgroundCase{"Fill", 2, 1366.0f / 2048.0f, 1366.0f / 2048.0f},
                      BackgroundCase{"Stretch", 3, 1366.0f / 2048.0f, 768.0f / 1536.0f},
                      BackgroundCase{"Fit", 4, 0.5f, 0.5f},
                      BackgroundCase{"FitWidth", 5, 1366.0f / 2048.0f, 1366.0f / 2048.0f},
                      BackgroundCase{"ModeOneUnscaled", 1, 1.0f, 1.0f},
                      BackgroundCase{"ModeSixUnscaled", 6, 1.0f, 1.0f}),
    [](const ::testing::TestParamInfo<BackgroundCase>& info) { return std::string(info.param.name); });

TEST_F(StandardButtons, ANewBackgroundReplacesTheOldOne) {
    image("Assets/image/a.png", SizeF(100.0f, 100.0f));
    image("Assets/image/b.png", SizeF(100.0f, 100.0f));
    TessavonLayerBase* layer = layerOnScene();
    layer->setupBackgroundMode(BoxedString::create("Assets/image/a.png"), 4);
    layer->setupBackgroundMode(BoxedString::create("Assets/image/b.png"), 4);
    int backgrounds = 0;
    // Counts the children by tag, because getBackground returns a single sprite and would not
    // reveal an old one left behind it.
    for (SceneNode* child : layer->getChildren()) backgrounds += child->getTag() == 90909081 ? 1 : 0;
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(layer->getBackground()->getFileName(), "Assets/image/b.png");
}

// The pause button is the one that hideHomeButton fades. At opacity 0 it also stops reacting to
// taps, as the pause menu tests show.
TEST_F(StandardButtons, HidingTheHomeButtonFadesItOut) {
    TessavonLayerBase* layer = layerOnScene();
    Button* pause = layer->setupPauseButton();
    layer->hideHomeButton();
    advance(0.55f);
    EXPECT_EQ(pause->getOpacity(), 0);
}

}  // namespace
