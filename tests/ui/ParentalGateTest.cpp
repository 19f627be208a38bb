// The parental gate's frame: it slides in over the screen, blocks it, and
// ends exactly once in success or failure.
#include <string>
#include <vector>

#include "engine/BoxedString.h"
#include "engine/Button.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyListener.h"
#include "engine/Sprite.h"
#include "ui/BaseParentalGateScene.h"
#include "UiFixture.h"

namespace {

// Shows a parental gate over a scene with a clickable button and watches both sides: the callbacks
// the gate runs and whether the button still responds. Entering the scene starts the slide, runs
// the begin callback and switches off touches below. Success and failure each remove the gate,
// switch those touches on again and run their own callback, and whichever comes first makes later
// endings do nothing. A gate that is merely removed takes neither path.
class ParentalGate : public UiFixture {
protected:
    // The background image and the button frame are registered first, so they are there when the
    // button and, later, the gate ask for them.
    void SetUp() override {
        UiFixture::SetUp();
        image("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png", SizeF(1000.0f, 1000.0f));
        frame("play.png", SizeF(100.0f, 100.0f));
        scene_ = runScene();
        below_ = Button::create("play.png", "", "", Button::TextureType::SPRITE_FRAME);
        below_->setPosition(PointF(300.0f, 300.0f));
        below_->onClick([this](RefCounted*) { ++clicksBelow_; });
        scene_->addChild(below_);
    }

    BaseParentalGateScene* showGate() {
        BaseParentalGateScene* gate = BaseParentalGateScene::create();
        // The callbacks are set before the gate is added to the scene, so they are in place when
        // it enters.
        gate->setupWithSuccessFailureOnBegin(
            BoxedString::create("reports parental section"),
            [this](BoxedString* text) { successes_.push_back(text ? text->text() : "<null>"); },
            [this] { ++failures_; }, [this] { ++begins_; });
        // The high order puts the gate above the button it has to block.
        scene_->addChild(gate, 10000);
        return gate;
    }

    Scene* scene_ = nullptr;
    Button* below_ = nullptr;
    int clicksBelow_ = 0;
    // One entry for each success. A null text is written as a visible marker, so it cannot be
    // mistaken for an empty one.
    std::vector<std::string> successes_;
    int failures_ = 0;
    int begins_ = 0;
};

// The gate starts one window height below, at -768. After 0.15 s it must be somewhere on the way,
// without fixing the exact curve; the total of 0.35 s is just past a third of a second, so it must
// then rest at the origin.
TEST_F(ParentalGate, ItSlidesUpFromBelowTheScreenInAThirdOfASecond) {
    BaseParentalGateScene* gate = showGate();
    EXPECT_EQ(gate->getPosition(), PointF(0.0f, -768.0f));
    advance(0.15f);
    EXPECT_GT(gate->getPositionY(), -768.0f);
    EXPECT_LT(gate->getPositionY(), 0.0f);
    advance(0.2f);
    EXPECT_EQ(gate->getPosition(), PointF());
}

TEST_F(ParentalGate, WhileShownTheScreenBelowIsBlockedAndTheBackgroundCoversIt) {
    BaseParentalGateScene* gate = showGate();
    EXPECT_EQ(begins_, 1);
    EXPECT_TRUE(gate->getUserInteractionEnabled());
    EXPECT_FALSE(below_->isTouchEnabled());
    // Aimed at the button's own position, so only the block can explain the missing click.
    tapAt(PointF(300.0f, 300.0f));
    EXPECT_EQ(clicksBelow_, 0);

    Sprite* frosted = dynamic_cast<Sprite*>(gate->getChildByTag(2323));
    ASSERT_NE(frosted, nullptr);
    EXPECT_EQ(gate->getBackground(), frosted);
    // Taking the larger factor stretches the square image to 1366 x 1366, which fills the width
    // and runs over the height. The smaller one, 0.768, would leave the sides bare.
    EXPECT_FLOAT_EQ(frosted->getScaleX(), 1.366f);  // the larger of 768 / 1000 and 1366 / 1000
    EXPECT_FLOAT_EQ(frosted->getScaleY(), 1.366f);
    EXPECT_EQ(frosted->getPosition(), PointF(683.0f, 384.0f));
}

TEST_F(ParentalGate, APassedChallengeHandsBackTheTextAndEndsOnce) {
    BaseParentalGateScene* gate = showGate();
    // Success takes the gate out of the scene, and the calls further down still need the object.
    RefPtr<BaseParentalGateScene> keep(gate);
    gate->onSuccess();
    EXPECT_EQ(successes_, (std::vector<std::string>{"reports parental section"}));
    EXPECT_EQ(gate->getParent(), nullptr);
    EXPECT_TRUE(below_->isTouchEnabled());
    tapAt(PointF(300.0f, 300.0f));
    EXPECT_EQ(clicksBelow_, 1);

    // The gate has already ended, so a second success and a late exit click must both do nothing.
    // Without that guard the caller would be told twice, or told of success and then failure.
    gate->onSuccess();
    gate->handleExitButtonClicked();
    EXPECT_EQ(successes_.size(), 1u);
    EXPECT_EQ(failures_, 0);
    EXPECT_EQ(gate->getText(), nullptr);  // let go on exit
}

TEST_F(ParentalGate, TheBackKeyRunsTheFailurePathOnceAndTheSceneStays) {
    // The application's own back-key handling, registered at its priority.
    std::vector<int> heardBelow;
    KeyListener* app = KeyListener::create();
    app->onKeyReleased = [&heardBelow](int code, InputEvent*) { heardBelow.push_back(code); };
    // Registered before the gate is shown, yet the gate must hear the back key first and keep it
    // from going further.
    director()->getEventDispatcher()->addListener(app, 30);
    BaseParentalGateScene* gate = showGate();
    RefPtr<BaseParentalGateScene> keep(gate);
    keyReleased(KeyListener::kKeyBack);
    EXPECT_TRUE(heardBelow.empty()) << "the key that closes the gate ends there";
    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(bleeps(), 1);
    EXPECT_TRUE(successes_.empty());
    EXPECT_EQ(gate->getParent(), nullptr);
    EXPECT_TRUE(below_->isTouchEnabled());
    // The same key again, now with no gate: it reaches the application's listener, and the failure
    // count stays at 1.
    keyReleased(KeyListener::kKeyBack);
    tick();
    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(heardBelow, std::vector<int>{KeyListener::kKeyBack}) << "with the gate gone the key goes on";
    EXPECT_EQ(director()->getRunningScene(), scene_);
    // The listener writes to a local vector, so it has to be removed before the test returns.
    director()->getEventDispatcher()->removeListener(app);
}

// Only the back key closes the gate; with another code it stays in the scene and no failure is
// reported.
TEST_F(ParentalGate, OtherKeysLeaveTheGateAlone) {
    BaseParentalGateScene* gate = showGate();
    keyReleased(4);
    EXPECT_EQ(failures_, 0);
    EXPECT_EQ(gate->getParent(), scene_);
}

// The quit button takes the failure path too, but with two bleeps where the back key gives one.
// The stack depth of 1 shows that no scene is pushed or popped on the way.
TEST_F(ParentalGate, TheQuitButtonFailsTheGateWithTwoBleeps) {
    BaseParentalGateScene* gate = showGate();
    gate->onQuitClickedCallback();
    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(bleeps(), 2);
    EXPECT_EQ(director()->getStackDepth(), 1u);
}

// Switching touches back on belongs to the success and failure paths, not to leaving the scene.
// Code that removes the gate directly gets no callback and finds the screen still blocked.
TEST_F(ParentalGate, AGateRemovedAnyOtherWayRunsNeitherCallback) {
    BaseParentalGateScene* gate = showGate();
    gate->removeFromParent();
    EXPECT_TRUE(successes_.empty());
    EXPECT_EQ(failures_, 0);
    EXPECT_FALSE(below_->isTouchEnabled());  // nothing switched the screen back on
}

}  // namespace
