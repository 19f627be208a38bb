// The icon-and-label widget as a player meets it: where its icon and label
// stand, how it answers touches, its disabled look and its scaling.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/TessavonColor.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "ui/widgets/IconWithText.h"
#include "UiFixture.h"

namespace {

// Hears the widget's selectors.
class TouchTarget : public RefCounted {
public:
    // The values in the order heard: 1 for a press and 0 for its release, so a full tap adds two
    // entries.
    std::vector<int> toggles;
    int touches = 0;
    // The cast is unchecked and relies on the widget passing a BoxedInteger to its toggle
    // selector.
    void onToggle(RefCounted* value) { toggles.push_back(static_cast<BoxedInteger*>(value)->getValue()); }
    void onTouch() { ++touches; }
};

// Gives the tests a 100 x 80 icon and a target that counts what it hears. Centred on (300, 200),
// that icon covers x from 250 to 350 and y from 160 to 240, which the touch points further down
// rely on.
class IconWidget : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        frame("candy.png", SizeF(100.0f, 80.0f));
        target_.reset(new TouchTarget());
        target_->release();  // the RefPtr holds the one reference
    }

    // A candy-like widget at (300, 200) on a running scene.
    IconWithText* widget(bool toggle, bool touch) {
        // The name "candy" is put into the pattern "%s.png", giving the "candy.png" that SetUp()
        // registered. The pattern has no folder, so it is looked up as a frame and not as a file.
        IconWithText* w = IconWithText::create()->init2(BoxedString::create("7"), nullptr, 21.0f,
                                                        PointF(300.0f, 200.0f), 11, TessavonColor::blackColor(),
                                                        BoxedString::create("candy"), BoxedString::create("%s.png"));
        w->setTouchSelectorTarget(target_.get());
        // The selectors are set only on request, because their presence decides how the widget
        // answers a touch.
        if (toggle) w->setTouchToggleSelector(selector_object(TouchTarget::onToggle));
        if (touch) w->setTouchSelector(selector_void(TouchTarget::onTouch));
        sceneWith(w);
        return w;
    }

    // Shared by the helper and the tests. It outlives the widget's own reference, so its counters
    // can still be read after the widget has let go.
    RefPtr<TouchTarget> target_;
};

TEST_F(IconWidget, IconAndLabelCarryThePlaceAndTheWidgetStaysAtTheOrigin) {
    IconWithText* w = widget(false, true);
    w->setLabelOffset(PointF(0.0f, 10.0f));
    w->setPosition(PointF(500.0f, 400.0f));

    EXPECT_EQ(w->getIconSprite()->getPosition(), PointF(500.0f, 400.0f));
    // The label stands at the widget's place plus its offset: (500, 400) + (0, 10).
    EXPECT_EQ(w->getLabel()->getPosition(), PointF(500.0f, 410.0f));
    EXPECT_EQ(w->getPosition(), PointF(500.0f, 400.0f));
    // The widget reports the position it was given but does not move its children by it. Icon and
    // label already carry the place themselves, so a normal transform would add it twice and draw
    // the icon at (1000, 800).
    EXPECT_EQ(w->getNodeToParentTransform().apply(PointF()), PointF());
    EXPECT_EQ(w->getContentSize(), SizeF());
    EXPECT_EQ(w->getIconSprite()->getFrameName(), "candy.png");
    EXPECT_EQ(w->getLabel()->getString(), "7");
}

// One touch from press to release: which selectors are set, where the finger goes down and up, and
// what the target should have heard afterwards.
struct TouchCase {
    const char* name;
    bool toggle;
    bool touch;
    PointF began;
    PointF ended;
    std::vector<int> toggles;
    int touches;
};
// Shows a case by its name in failure messages, since GoogleTest has no other way to print the
// struct readably.
inline void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class IconWidgetTouchProtocol : public IconWidget, public ::testing::WithParamInterface<TouchCase> {};

// Press and release are sent apart so that the finger can end somewhere other than where it began.
TEST_P(IconWidgetTouchProtocol, SelectorsHearWhatTheFingerDid) {
    const TouchCase& c = GetParam();
    widget(c.toggle, c.touch);
    beganAt(c.began);
    endedAt(c.ended);
    EXPECT_EQ(target_->toggles, c.toggles);
    EXPECT_EQ(target_->touches, c.touches);
}

// Lies inside the icon, 20 right of and 10 above its centre.
const PointF kOnIcon(320.0f, 210.0f);
const PointF kOffIcon(600.0f, 600.0f);
const PointF kIconEdge(350.0f, 240.0f);  // the icon's top-right corner

// A toggle hears 1 when the press lands on the icon and 0 at the release wherever that is, so it
// cannot stay stuck on. A plain touch needs both ends on the icon, with the edges counting as
// inside. With both selectors set, only the toggle hears anything. A press off the icon starts
// nothing, even if the finger ends on it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconWidgetTouchProtocol,
    ::testing::Values(TouchCase{"ToggleOneThenZero", true, false, kOnIcon, kOnIcon, {1, 0}, 0},
                      TouchCase{"ToggleZeroWhereverItEnds", true, false, kOnIcon, kOffIcon, {1, 0}, 0},
                      TouchCase{"ToggleNothingFromOffTheIcon", true, false, kOffIcon, kOnIcon, {}, 0},
                      TouchCase{"TouchEndingOnTheIcon", false, true, kOnIcon, kOnIcon, {}, 1},
                      TouchCase{"TouchEndingOffTheIcon", false, true, kOnIcon, kOffIcon, {}, 0},
                      TouchCase{"TouchStartingOffTheIcon", false, true, kOffIcon, kOnIcon, {}, 0},
                      TouchCase{"EdgesCount", false, true, kIconEdge, kIconEdge, {}, 1},
                      TouchCase{"ToggleWinsOverTouch", true, true, kOnIcon, kOnIcon, {1, 0}, 0}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

TEST_F(IconWidget, ATransparentOrDisabledWidgetRefusesTouches) {
    IconWithText* w = widget(true, true);
    // Touches are refused when icon and label are both fully transparent; one of them showing is
    // enough to take them again.
    w->updateIconOpacityAndLabelOpacity(0.0f, 0.0f);
    tapAt(kOnIcon);
    EXPECT_TRUE(target_->toggles.empty());

    w->updateIconOpacityAndLabelOpacity(0.0f, 0.5f);  // the label alone still shows
    tapAt(kOnIcon);
    EXPECT_EQ(target_->toggles, (std::vector<int>{1, 0}));

    w->setEnabled(false);  // no "-disabled" image: the icon stays, touches go
    tapAt(kOnIcon);
    // The two entries are from the tap before; the disabled widget added none.
    EXPECT_EQ(target_->toggles.size(), 2u);
    EXPECT_TRUE(w->getIconSprite()->isVisible());
    EXPECT_EQ(w->getDisabledIconSprite(), nullptr);
}

TEST_F(IconWidget, TheDisabledImageReplacesTheIconUntilEnabledAgain) {
    // The disabled picture is found by adding "-disabled" to the icon's name. It is registered
    // here before setEnabled(false) asks for it; the test above shows what happens when there is
    // none.
    frame("candy-disabled.png", SizeF(100.0f, 80.0f));
    IconWithText* w = widget(false, true);
    w->updateIconScaleAndLabelScale(0.5f, 1.0f);
    w->setEnabled(false);
    Sprite* disabled = w->getDisabledIconSprite();
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(disabled->getFrameName(), "candy-disabled.png");
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(w->getIconSprite()->isVisible());
    EXPECT_EQ(disabled->getPosition(), w->getIconSprite()->getPosition());
    // The disabled sprite has to take over the icon's place and its scale of 0.5, or the widget
    // would jump or change size when disabled.
    EXPECT_FLOAT_EQ(disabled->getScale(), 0.5f);

    w->setEnabled(true);
    EXPECT_FALSE(disabled->isVisible());
    EXPECT_TRUE(w->getIconSprite()->isVisible());
    w->setEnabled(false);
    EXPECT_EQ(w->getDisabledIconSprite(), disabled);  // made once
}

TEST_F(IconWidget, OneColourDrawsPlainTextAndTwoColoursOutlineIt) {
    // init2() takes a single colour, which becomes the text colour, and no outline is drawn.
    IconWithText* plain = widget(false, false);
    EXPECT_FALSE(plain->getLabel()->hasOutline());
    EXPECT_EQ(plain->getLabel()->getColor(), ColorRgb::BLACK);

    // init4() takes the text colour, then the outline colour and the outline's width of 2. It also
    // takes a font file, which replaces the pixel font used when none is given.
    IconWithText* outlined = IconWithText::create()->init4(
        BoxedString::create("Exit"), BoxedString::create("Lato-Black.ttf"), 31.0f, PointF(), 400,
        TessavonColor::whiteColor(), TessavonColor::blackColor(), 2.0f, BoxedString::create("candy"),
        BoxedString::create("%s.png"));
    EXPECT_TRUE(outlined->getLabel()->hasOutline());
    EXPECT_EQ(outlined->getLabel()->getOutlineColor(), ColorRgba::BLACK);
    EXPECT_EQ(outlined->getLabel()->getOutlineWidth(), 2);
    EXPECT_EQ(outlined->getLabel()->getFontFile(), "Lato-Black.ttf");
    EXPECT_EQ(outlined->getLabel()->getFontSize(), 31.0f);
    EXPECT_EQ(plain->getLabel()->getFontFile(), "PixelSplitter-Bold.ttf");  // no font given
}

TEST_F(IconWidget, ScalingDownThenUpGivesBackScalesAndOffset) {
    IconWithText* w = widget(false, false);
    w->updateIconScaleAndLabelScale(0.8f, 0.6f);
    w->setLabelOffset(PointF(4.0f, 12.0f));
    // Dividing by 2 has to reach the label's offset as well as both scales: (4, 12) becomes (2,
    // 6), which puts the label at (302, 206). Left alone, the offset would be too wide for the
    // smaller icon.
    w->scaleDownBy(2.0f);
    EXPECT_FLOAT_EQ(w->getIconSprite()->getScale(), 0.4f);
    EXPECT_FLOAT_EQ(w->getLabel()->getScale(), 0.3f);
    EXPECT_EQ(w->getLabelOffset(), PointF(2.0f, 6.0f));
    EXPECT_EQ(w->getLabel()->getPosition(), PointF(302.0f, 206.0f));

    w->scaleUpBy(2.0f);
    EXPECT_FLOAT_EQ(w->getIconSprite()->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(w->getLabel()->getScale(), 0.6f);
    EXPECT_EQ(w->getLabelOffset(), PointF(4.0f, 12.0f));

    w->scaleUpBy(0.0f);  // a factor of 0 is ignored both ways
    w->scaleDownBy(0.0f);
    EXPECT_FLOAT_EQ(w->getIconSprite()->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(w->getLabel()->getScale(), 0.6f);
    EXPECT_EQ(w->getLabelOffset(), PointF(4.0f, 12.0f));

    // After x 3 and / 1.5 the icon would be at 0.8 x 2 = 1.6 and the label at 1.2.
    // scaleDownToOriginalScale() undoes whatever factor has built up, so the caller need not know
    // it, and the label is back at (304, 212).
    w->scaleUpBy(3.0f);
    w->scaleDownBy(1.5f);
    w->scaleDownToOriginalScale();
    EXPECT_FLOAT_EQ(w->getIconSprite()->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(w->getLabel()->getScale(), 0.6f);
    EXPECT_EQ(w->getLabel()->getPosition(), PointF(304.0f, 212.0f));
}

// A pattern with a folder is read as a file path. For German a "de" folder is put in just before
// the file name, so ".../backgrounds/sky.png" becomes ".../backgrounds/de/sky.png"; English uses
// the plain path.
TEST_F(IconWidget, AFolderInThePathLoadsAFileInItsLanguageVariant) {
    imageFile("Assets/image/tessavon/allWorlds/backgrounds/sky.png", SizeF(64.0f, 64.0f));
    imageFile("Assets/image/tessavon/allWorlds/backgrounds/de/sky.png", SizeF(64.0f, 64.0f));
    IconWithText* english = IconWithText::create()->init5("sky", "Assets/image/tessavon/allWorlds/backgrounds/%s.png");
    EXPECT_EQ(english->getIconSprite()->getFileName(), "Assets/image/tessavon/allWorlds/backgrounds/sky.png");

    // The language has to be set before the widget is built, because init5() picks the file.
    LocalizationSystem::sharedLocalSystem()->setLanguage(std::string("de"));
    IconWithText* german = IconWithText::create()->init5("sky", "Assets/image/tessavon/allWorlds/backgrounds/%s.png");
    EXPECT_EQ(german->getIconSprite()->getFileName(), "Assets/image/tessavon/allWorlds/backgrounds/de/sky.png");
    EXPECT_EQ(german->getTag(), 100);
}

TEST_F(IconWidget, AMissingIconLeavesALabelThatTakesNoTouch) {
    IconWithText* w = IconWithText::create()->init2(BoxedString::create("Go"), nullptr, 20.0f, PointF(300.0f, 200.0f),
                                                    1, TessavonColor::blackColor(), BoxedString::create("nothing"),
                                                    BoxedString::create("%s.png"));
    // A picture that cannot be found does not fail the init: the widget comes back with its label,
    // a null icon sprite and a line in the log. Callers of getIconSprite() have to allow for the
    // null.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getIconSprite(), nullptr);
    EXPECT_EQ(w->getLabel()->getString(), "Go");
    EXPECT_TRUE(logged("no icon image nothing.png"));
    w->setTouchSelectorTarget(target_.get());
    w->setTouchSelector(selector_void(TouchTarget::onTouch));
    sceneWith(w);
    // The tap hits the label's place with target and selector both set. Touches are measured
    // against the icon, so without one nothing is heard.
    tapAt(PointF(300.0f, 200.0f));
    EXPECT_EQ(target_->touches, 0);
    w->setEnabled(false);  // no crash without an icon
    w->scaleUpBy(2.0f);
}

TEST_F(IconWidget, LeavingTheSceneDropsTheTargetAndTheListener) {
    IconWithText* w = widget(false, true);
    // Keeps the widget alive outside the scene, so its state can be read and it can be put back.
    RefPtr<IconWithText> keep(w);
    const unsigned int before = target_->getReferenceCount();
    w->removeFromParentAndCleanup(true);
    EXPECT_EQ(w->getTouchSelectorTarget(), nullptr);
    // The widget held one reference to its target while shown and gives it back on leaving.
    EXPECT_EQ(target_->getReferenceCount(), before - 1);
    EXPECT_FALSE(w->getUserInteractionEnabled());

    // Returning to a scene does not restore what was dropped; whoever puts the widget back has to
    // set the target and switch the touches on again.
    sceneWith(w);  // back without a target or listener
    tapAt(kOnIcon);
    EXPECT_EQ(target_->touches, 0);
}

TEST_F(IconWidget, AWidgetAimedAtItsOwnLayerLetsATreeThatWasNeverShownGo) {
    // This widget stays alive through both counts, so it cancels out, and what it loads is not
    // mistaken for a leak.
    widget(false, true);  // the fonts and frames a widget loads, loaded once
    const long before = RefCounted::liveObjectCount();
    {
        Scene* unshown = Scene::create();
        SceneNode* layer = SceneNode::create();
        unshown->addChild(layer);
        IconWithText* ok = IconWithText::create()->init2(BoxedString::create("OK"), nullptr, 21.0f,
                                                         PointF(300.0f, 200.0f), 11, TessavonColor::blackColor(),
                                                         BoxedString::create("candy"), BoxedString::create("%s.png"));
        layer->addChild(ok);
        // The layer owns the widget as a child, so a counted reference back to the layer would
        // close a ring. A tree that was never shown also never leaves a scene, so the release
        // tested above would not come to break it.
        ok->setTouchSelectorTarget(layer);
        // The same holds for an argument that is the widget itself: a counted reference would keep
        // it alive by its own hand.
        ok->setArgument(ok);  // as the OK button keeps itself
    }
    // The pending releases have to run before the count; until then the tree is still alive
    // whether or not it leaks.
    drain();
    EXPECT_EQ(RefCounted::liveObjectCount(), before);
}

// cleanup() on its own is not a departure. The widget is still on the scene, so it has to keep its
// target and go on answering touches, unlike after removeFromParentAndCleanup().
TEST_F(IconWidget, ACleanupWhileShownKeepsTheTarget) {
    IconWithText* w = widget(false, true);
    w->cleanup();
    tapAt(kOnIcon);
    EXPECT_EQ(target_->touches, 1);
    EXPECT_EQ(w->getTouchSelectorTarget(), target_.get());
}

TEST_F(IconWidget, InitialisingAgainKeepsOneListener) {
    EventDispatcher* events = director()->getEventDispatcher();
    // Counted before the widget exists, so listeners the running program already has do not
    // matter.
    const std::size_t before = events->listenerCount();
    IconWithText* w = widget(false, true);
    EXPECT_EQ(events->listenerCount(), before + 1);
    w->init2(BoxedString::create("8"), nullptr, 21.0f, PointF(300.0f, 200.0f), 11, TessavonColor::blackColor(),
             BoxedString::create("candy"), BoxedString::create("%s.png"));
    // Running the init again has to replace the first listener or keep it. With two of them, one
    // tap would be heard twice.
    EXPECT_EQ(events->listenerCount(), before + 1);
}

TEST_F(IconWidget, UpdatingTextTagAndVisibilityReachesLabelAndIcon) {
    IconWithText* w = widget(false, false);
    // One call passes the tag and the visibility on to label and icon too. Code that looks at
    // either sprite directly, and not at the widget, depends on that.
    w->updateAndTagAndIsVisible(BoxedString::create("12"), -8888, false);
    EXPECT_EQ(w->getLabel()->getString(), "12");
    EXPECT_EQ(w->getTag(), -8888);
    EXPECT_EQ(w->getLabel()->getTag(), -8888);
    EXPECT_EQ(w->getIconSprite()->getTag(), -8888);
    EXPECT_FALSE(w->getLabel()->isVisible());
    EXPECT_FALSE(w->getIconSprite()->isVisible());
}

TEST_F(IconWidget, FadingRunsOnIconAndLabelAlike) {
    IconWithText* w = widget(false, false);
    // The first argument is the opacity to reach and the second the time in seconds. After 0.25 s
    // the 0.2 s fade is over, and 0.5 x 255 = 127.5 is cut to 127.
    w->fadeToDuration(0.5f, 0.2f);
    advance(0.25f);
    EXPECT_EQ(w->getIconSprite()->getOpacity(), 127);
    EXPECT_EQ(w->getLabel()->getOpacity(), 127);
}

}  // namespace
