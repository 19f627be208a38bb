// The frame every screen stands on: its window, its life in the scene graph,
// its touch switching, delayed calls and the activity indicator.
#include <string>
#include <vector>

#include "app/TessavonColor.h"
#include "engine/BoxedString.h"
#include "engine/Button.h"
#include "engine/RefArray.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "ui/ActivityIndicator.h"
#include "ui/TessavonLayerBase.h"
#include "ui/widgets/IconWithText.h"
#include "UiFixture.h"

namespace {

// A screen that counts its delayed calls and, when asked, claims touches.
class CountingLayer : public TessavonLayerBase {
public:
    static CountingLayer* create() { return makeAutoreleased<CountingLayer>(); }
    // The frame prints this name in its enter and exit log lines, so the logging test below
    // depends on the exact text.
    std::string className() const override { return "CountingLayer"; }
    // The count goes up before the answer is given, so a touch is counted whether or not it is
    // claimed. Returning true ends the touch at this layer; returning false passes it on to the
    // next listener.
    bool touchBeganWithEvent(Touch*, InputEvent*) override {
        ++began;
        return claims;
    }
    void onLater() { ++later; }
    void onLaterWith(RefCounted* object) { received = object; }
    bool claims = false;
    int began = 0;
    int later = 0;
    // A plain pointer that holds no reference. The tests only compare it with the object they sent
    // and never read through it.
    RefCounted* received = nullptr;
};

class LayerBaseFrame : public UiFixture {};

// The device reports 768 x 1366 and the layer must swap the sides to 1366 x 768, both for the
// window size and for its own content size. The device is put in place before the layer is
// created, so the layer never sees the default one.
TEST_F(LayerBaseFrame, APortraitDeviceStillGivesALandscapeWindow) {
    Device portrait;
    portrait.window = SizeF(768.0f, 1366.0f);
    useDevice(portrait);
    TessavonLayerBase* layer = TessavonLayerBase::create();
    EXPECT_EQ(layer->getSzWin(), SizeF(1366.0f, 768.0f));
    EXPECT_EQ(layer->contentSize(), SizeF(1366.0f, 768.0f));
}

// Both overheads scale with the window height, measured against 768, where they are 64 and 4. At
// 700 they come to 64 * 700 / 768 and 4 * 700 / 768. The second is the telling case: rounding to
// the nearest would give 4, not 3. The width of 1000 plays no part.
TEST_F(LayerBaseFrame, OverheadsFollowTheWindowHeight) {
    TessavonLayerBase* layer = TessavonLayerBase::create();
    EXPECT_EQ(layer->topOverhead(), 64);
    EXPECT_EQ(layer->bottomOverhead(), 4);
    Device small;
    small.window = SizeF(1000.0f, 700.0f);
    useDevice(small);
    TessavonLayerBase* other = TessavonLayerBase::create();
    EXPECT_EQ(other->topOverhead(), 58);    // 58.33 truncated
    EXPECT_EQ(other->bottomOverhead(), 3);  // 3.65 truncated
}

// The argument true halves the device's base scale, which is 1.0 on a phone and 2.0 on a tablet. A
// tablet asked with true and a phone asked with false therefore both answer 1.0.
TEST_F(LayerBaseFrame, PreferredContentScaleHalvesOnPhonesAndDoublesOnTablets) {
    EXPECT_FLOAT_EQ(TessavonLayerBase::create()->preferredContentScale(true), 0.5f);
    EXPECT_FLOAT_EQ(TessavonLayerBase::create()->preferredContentScale(false), 1.0f);
    Device tablet;
    tablet.tablet = true;
    useDevice(tablet);
    EXPECT_FLOAT_EQ(TessavonLayerBase::create()->preferredContentScale(true), 1.0f);
    EXPECT_FLOAT_EQ(TessavonLayerBase::create()->preferredContentScale(false), 2.0f);
}

// The three lists exist only while the layer is in a scene: null before entering, empty once
// entered, null again after leaving. Code that reads them outside that span has to expect null.
TEST_F(LayerBaseFrame, EnteringAndLeavingAreLoggedAndLeavingEmptiesTheLayer) {
    CountingLayer* layer = CountingLayer::create();
    layer->setName("board");
    EXPECT_EQ(layer->getFloatingSprites(), nullptr);
    layer->addChild(Sprite::create());
    sceneWith(layer);
    EXPECT_TRUE(logged("ENTERING the scene: CountingLayer with name: board"));
    ASSERT_NE(layer->getFloatingSprites(), nullptr);
    EXPECT_TRUE(layer->getFlashSprites()->empty());
    EXPECT_TRUE(layer->getPopupCtrls()->empty());
    layer->setBackground(Sprite::create());
    layer->setUserInteractionEnabled(true);
    // Due at 0.5 s, but the layer leaves the scene first. The advance of 1.0 s at the end goes
    // well past the due time, so a call that had survived the exit would show up in the counter.
    layer->performSelectorWithObjectAfterDelay(selector_void(CountingLayer::onLater), 0.5f);

    // Removal drops the parent's reference. This one keeps the layer alive so that its state after
    // the exit can still be read.
    RefPtr<CountingLayer> keep(layer);
    layer->removeFromParent();
    EXPECT_TRUE(logged("EXITING the scene: CountingLayer"));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(layer->getBackground(), nullptr);
    EXPECT_EQ(layer->getFloatingSprites(), nullptr);
    EXPECT_EQ(layer->getFlashSprites(), nullptr);
    EXPECT_EQ(layer->getPopupCtrls(), nullptr);
    EXPECT_FALSE(layer->getUserInteractionEnabled());
    advance(1.0f);
    EXPECT_EQ(layer->later, 0);  // delayed calls do not run outside the scene graph
}

// Two layers and a button compete for the same taps. Between the layers the order of switching on
// decides who hears a touch first, and the first to claim it keeps it from the other.
TEST_F(LayerBaseFrame, OnlyAClaimedTouchIsSwallowed) {
    frame("play.png", SizeF(100.0f, 100.0f));
    Button* button = Button::create("play.png", "", "", Button::TextureType::SPRITE_FRAME);
    button->setPosition(PointF(500.0f, 400.0f));
    int clicks = 0;
    button->onClick([&clicks](RefCounted*) { ++clicks; });
    sceneWith(button);
    CountingLayer* upper = CountingLayer::create();
    upper->setUserInteractionEnabled(true);  // first at priority 30
    CountingLayer* lower = CountingLayer::create();
    lower->setUserInteractionEnabled(true);
    sceneWith(lower);
    sceneWith(upper, 10);

    // This point is well away from the button at (500, 400), so only the layers compete for it.
    tapAt(PointF(50.0f, 50.0f));
    EXPECT_EQ(upper->began, 1);
    EXPECT_EQ(lower->began, 1);  // the default hook lets it through

    upper->claims = true;
    tapAt(PointF(50.0f, 50.0f));
    EXPECT_EQ(upper->began, 2);
    EXPECT_EQ(lower->began, 1);
    // The upper layer still claims every touch at this moment. If it were asked before the button,
    // the click would never arrive.
    tapAt(PointF(500.0f, 400.0f));  // the nodes' own listeners come before the layers'
    EXPECT_EQ(clicks, 1);

    upper->setUserInteractionEnabled(false);
    tapAt(PointF(50.0f, 50.0f));
    // Still 2, which proves two things: the switched-off layer hears nothing, and the earlier tap
    // on the button never reached it. The lower layer's count of 2 likewise comes from this last
    // tap alone.
    EXPECT_EQ(upper->began, 2);
    EXPECT_EQ(lower->began, 2);
}

// Switching off records only the nodes that were on, and switching back on goes through that
// record. A layer, a widget and a button each appear once on and once off, so every kind of node
// is tried in both states.
TEST_F(LayerBaseFrame, SwitchingASubtreeOffAndOnRestoresExactlyWhatWasOn) {
    frame("icon.png", SizeF(50.0f, 50.0f));
    TessavonLayerBase* screen = TessavonLayerBase::create();
    sceneWith(screen);
    CountingLayer* innerOn = CountingLayer::create();
    innerOn->setUserInteractionEnabled(true);
    CountingLayer* innerOff = CountingLayer::create();
    IconWithText* widgetOn = IconWithText::create()->init5("icon", "%s.png");
    IconWithText* widgetOff = IconWithText::create()->init5("icon", "%s.png");
    widgetOff->setUserInteractionEnabled(false);
    Button* buttonOn = Button::create("icon.png", "", "", Button::TextureType::SPRITE_FRAME);
    Button* buttonOff = Button::create("icon.png", "", "", Button::TextureType::SPRITE_FRAME);
    buttonOff->setTouchEnabled(false);
    // A plain node with no touch switch of its own. The button inside it is reached only if the
    // walk goes on through such nodes instead of stopping at the direct children.
    SceneNode* holder = SceneNode::create();
    holder->addChild(buttonOn);  // found at any depth
    screen->addChild(innerOn);
    screen->addChild(innerOff);
    screen->addChild(widgetOn);
    screen->addChild(widgetOff);
    screen->addChild(holder);
    screen->addChild(buttonOff);

    // The record is kept by the layer that does the switching, not by the screen being switched,
    // so the same overlay has to be asked to undo it.
    TessavonLayerBase* overlay = TessavonLayerBase::create();
    sceneWith(overlay);
    overlay->disableTouches(screen);
    EXPECT_FALSE(innerOn->getUserInteractionEnabled());
    EXPECT_FALSE(widgetOn->getUserInteractionEnabled());
    EXPECT_FALSE(buttonOn->isTouchEnabled());
    // The three are innerOn, widgetOn and buttonOn. Nodes already off are left out, since
    // recording them would turn them on in the undo step; the screen itself was off as well.
    EXPECT_EQ(overlay->getTouchDisabledNodes()->count(), 3u);

    overlay->reEnableDisabledTouches();
    EXPECT_TRUE(innerOn->getUserInteractionEnabled());
    EXPECT_TRUE(widgetOn->getUserInteractionEnabled());
    EXPECT_TRUE(buttonOn->isTouchEnabled());
    EXPECT_FALSE(innerOff->getUserInteractionEnabled());
    EXPECT_FALSE(widgetOff->getUserInteractionEnabled());
    EXPECT_FALSE(buttonOff->isTouchEnabled());
}

// The node passed in is itself switched, not only what lies beneath it: here the widget is the
// root and the sole target.
TEST_F(LayerBaseFrame, ALayerNotYetShownStillSwitchesTouchesBackOn) {
    frame("icon.png", SizeF(40.0f, 40.0f));
    IconWithText* widget = IconWithText::create()->init5("icon", "%s.png");
    sceneWith(widget);
    TessavonLayerBase* gate = TessavonLayerBase::create();  // never entered
    // The gate has no parent to hold it, so this reference keeps it alive for the whole test.
    RefPtr<TessavonLayerBase> keep(gate);
    gate->disableTouches(widget);
    EXPECT_FALSE(widget->getUserInteractionEnabled());
    // Unlike the lists made on entering the scene, this one has to exist as soon as touches are
    // switched off. Otherwise a layer that was never shown would have no record to undo.
    ASSERT_NE(gate->getTouchDisabledNodes(), nullptr);
    gate->reEnableDisabledTouches();
    EXPECT_TRUE(widget->getUserInteractionEnabled());
}

TEST_F(LayerBaseFrame, DelayedCallsRunOnTheLayerAfterTheirDelay) {
    CountingLayer* layer = CountingLayer::create();
    sceneWith(layer);
    // A delay of zero is not a direct call: the method waits for the next frame, so the counter is
    // still 0 until the tick.
    layer->performSelectorWithObjectAfterDelay(selector_void(CountingLayer::onLater), 0.0f);
    BoxedString* object = BoxedString::create("x");
    layer->performSelectorWithObjectAfterDelay(selector_object(CountingLayer::onLaterWith), object, 0.2f);
    EXPECT_EQ(layer->later, 0);
    tick();
    EXPECT_EQ(layer->later, 1);
    EXPECT_EQ(layer->received, nullptr);
    // Together with the tick before it this passes the 0.2 s delay. The object must arrive as the
    // same instance, not as an equal copy.
    advance(0.25f);
    EXPECT_EQ(layer->received, object);
}

TEST_F(LayerBaseFrame, TheActivityIndicatorTurnsOverTheLayerUntilRemoved) {
    std::vector<ImageSizeRegistry::FrameSpec> frames;
    // Frame names count from 1 to 12. The sheet has to be registered before the indicator is
    // created, because without it no indicator is made.
    for (int i = 1; i <= 12; ++i) frames.emplace_back("waitspinner_" + std::to_string(i) + ".gif", SizeF(32.0f, 32.0f));
    ImageSizeRegistry::getInstance()->registerSheet(ActivityIndicator::kSheet, frames, ActivityIndicator::kTexture);
    TessavonLayerBase* layer = TessavonLayerBase::create();
    sceneWith(layer);
    // Removing is allowed when no indicator is there, so callers need not check first.
    layer->removeActivityIndicator();  // nothing to remove
    layer->createActivityIndicator();
    auto* indicator = dynamic_cast<ActivityIndicator*>(layer->getChildByTag(TessavonLayerBase::kActivityIndicatorTag));
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->getLocalZOrder(), 2000);
    EXPECT_EQ(indicator->getFrames()->count(), 12u);
    Sprite* spinner = indicator->getSpinner();
    EXPECT_TRUE(spinner->isVisible());
    // The middle of the 1366 x 768 window.
    EXPECT_EQ(spinner->getPosition(), PointF(683.0f, 384.0f));
    std::vector<std::string> shown;
    // The name is taken before time moves on, so entry i is the frame shown at i * 0.1 s. Entry 5
    // is the sixth frame at 0.5 s, and thirteen samples are needed to see the first frame return
    // at entry 12, after 12 * 0.1 = 1.2 s.
    for (int i = 0; i < 13; ++i) {
        shown.push_back(spinner->getFrameName());
        advance(0.1f);
    }
    EXPECT_EQ(shown.front(), "waitspinner_1.gif");
    EXPECT_EQ(shown[5], "waitspinner_6.gif");
    EXPECT_EQ(shown[12], "waitspinner_1.gif");  // one turn every 1.2 s

    indicator->startAnimating();  // a second start adds no second animation
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 1u);
    layer->removeActivityIndicator();
    EXPECT_EQ(layer->getChildByTag(TessavonLayerBase::kActivityIndicatorTag), nullptr);
}

// Creating the indicator and adding it to a scene does not start it; the spinner shows only
// between start and stop. Stopping also ends the running action, so a hidden spinner has no
// animation left on it.
TEST_F(LayerBaseFrame, AnIndicatorAddedBeforeItStartsStaysHidden) {
    std::vector<ImageSizeRegistry::FrameSpec> frames;
    for (int i = 1; i <= 12; ++i) frames.emplace_back("waitspinner_" + std::to_string(i) + ".gif", SizeF(32.0f, 32.0f));
    ImageSizeRegistry::getInstance()->registerSheet(ActivityIndicator::kSheet, frames, ActivityIndicator::kTexture);
    ActivityIndicator* indicator = ActivityIndicator::create();
    sceneWith(indicator);
    EXPECT_FALSE(indicator->getSpinner()->isVisible());
    indicator->stopAnimating();  // stopping a stopped indicator changes nothing
    EXPECT_FALSE(indicator->getSpinner()->isVisible());
    indicator->startAnimating();
    EXPECT_TRUE(indicator->getSpinner()->isVisible());
    indicator->stopAnimating();
    EXPECT_FALSE(indicator->getSpinner()->isVisible());
    EXPECT_EQ(indicator->getSpinner()->getNumberOfRunningActions(), 0u);
}

// With no sheet registered the request leaves the layer without a child under the indicator's tag.
// Callers that look the indicator up must be ready for null.
TEST_F(LayerBaseFrame, AnIndicatorWithoutItsSheetIsNotMade) {
    TessavonLayerBase* layer = TessavonLayerBase::create();
    sceneWith(layer);
    layer->createActivityIndicator();
    EXPECT_EQ(layer->getChildByTag(TessavonLayerBase::kActivityIndicatorTag), nullptr);
}

// The layer is never added to the scene, so the removal works on the running scene and finds its
// targets by the tags 1000 and 1001. The third node, under another tag, shows that nothing else
// goes with them.
TEST_F(LayerBaseFrame, RemovingTheGameLayerTakesBothSplitScreenHalves) {
    Scene* scene = runScene();
    scene->addChild(SceneNode::create(), 0, 1000);
    scene->addChild(SceneNode::create(), 0, 1001);
    scene->addChild(SceneNode::create(), 0, 8888);
    TessavonLayerBase* layer = TessavonLayerBase::create();
    layer->removeGameLayer();
    EXPECT_EQ(scene->getChildByTag(1000), nullptr);
    EXPECT_EQ(scene->getChildByTag(1001), nullptr);
    EXPECT_NE(scene->getChildByTag(8888), nullptr);
}

// A new layer starts with effects off, so setting false changes nothing and leaves the flag clean.
// Setting true is a real change and marks it dirty.
TEST_F(LayerBaseFrame, EffectFlagsTurnDirtyOnlyOnAChange) {
    TessavonLayerBase* layer = TessavonLayerBase::create();
    layer->updateEffectEnabled(false);
    EXPECT_FALSE(layer->getIsEffectFlagDirty());
    layer->updateEffectEnabled(true);
    EXPECT_TRUE(layer->getIsEffectFlagDirty());
    EXPECT_TRUE(layer->getIsEffectEnabled());
    EXPECT_TRUE(layer->getNonChildNodesToEnableDisableEffects()->empty());
}

}  // namespace
