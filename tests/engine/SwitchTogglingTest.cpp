/*
 * Drives a switch control with simulated touches and checks its state, its pictures and whom it
 * tells about a change. The fixture builds a switch from four registered images, places it in the
 * test scene and attaches a watcher that records each call. Tests then set the switch from code or
 * send touches at scene points, and compare the watcher's record with the switch's state. Only a
 * touch is expected to reach the watcher, so tests can use setOn() freely to prepare a state.
 */
#include "NodeTestScene.h"

#include "engine/ControlSwitch.h"
#include "engine/Sprite.h"

namespace {

using Phase = EventDispatcher::TouchPhase;

// A target with a value-changed selector, as a screen would have.
class SwitchWatcher : public RefCounted {
public:
    bool init() { return true; }
    // The cast is unchecked, so this selector may be registered only on a ControlSwitch. The state
    // is read during the call, which shows that the switch has already changed when it tells its
    // targets.
    void switchChanged(RefCounted* sender) {
        senders.push_back(sender);
        states.push_back(static_cast<ControlSwitch*>(sender)->isOn());
    }
    // Entries at the same index in the two lists belong to the same call.
    std::vector<RefCounted*> senders;
    std::vector<bool> states;
};

class SwitchTogglingTest : public NodeTestScene {
protected:
    // The base runs first because the scene the switch is added to comes from it.
    void SetUp() override {
        NodeTestScene::SetUp();
        const std::string dir = "Assets/image/tessavon/controls/controlSwitch/";
        image(dir + "switch-mask.png", SizeF(80, 30));
        image(dir + "switch-on.png", SizeF(80, 30));
        image(dir + "switch-off.png", SizeF(80, 30));
        image(dir + "switch-thumb.png", SizeF(30, 30));
        control_ = ControlSwitch::create(Sprite::create(dir + "switch-mask.png"), Sprite::create(dir + "switch-on.png"),
                                         Sprite::create(dir + "switch-off.png"),
                                         Sprite::create(dir + "switch-thumb.png"));
        ASSERT_NE(control_, nullptr);
        control_->setPosition(PointF(100, 100));  // spans x 60..140, y 85..115
        scene_->addChild(control_);
        watcher_ = makeAutoreleased<SwitchWatcher>();
        // The reference from makeAutoreleased ends when the pool drains, so the fixture holds one
        // of its own until TearDown.
        watcher_->retain();
        control_->addValueChangedTarget(watcher_, selector_object(SwitchWatcher::switchChanged));
    }
    void TearDown() override {
        watcher_->release();
        NodeTestScene::TearDown();
    }
    ControlSwitch* control_ = nullptr;
    SwitchWatcher* watcher_ = nullptr;
};

TEST_F(SwitchTogglingTest, SettingFromCodeTellsNobody) {
    control_->setOn(true, false);
    EXPECT_TRUE(control_->isOn());
    // Both values of the second argument are tried, and neither leads to a call.
    control_->setOn(false, true);
    EXPECT_FALSE(control_->isOn());
    EXPECT_TRUE(watcher_->states.empty());
}

TEST_F(SwitchTogglingTest, ATapFlipsItAndTellsTheTargetOnce) {
    control_->setOn(true);
    tapAt(PointF(100, 100));
    EXPECT_FALSE(control_->isOn());
    // One entry, false: the tap was reported and the setOn(true) before it was not.
    ASSERT_EQ(watcher_->states, std::vector<bool>{false});
    EXPECT_EQ(watcher_->senders[0], control_);
    EXPECT_TRUE(control_->getOffSprite()->isVisible());
    EXPECT_FALSE(control_->getOnSprite()->isVisible());
    // The thumb is 30 wide in an 80 wide switch, so its centre lies at 15 when off and at 80 - 15
    // = 65 when on.
    EXPECT_EQ(control_->getThumbSprite()->getPosition(), PointF(15, 15));
    tapAt(PointF(100, 100));
    EXPECT_TRUE(control_->isOn());
    EXPECT_EQ(control_->getThumbSprite()->getPosition(), PointF(65, 15));
    EXPECT_EQ(watcher_->states, (std::vector<bool>{false, true}));
}

TEST_F(SwitchTogglingTest, TouchesThatDoNotCountLeaveItAlone) {
    struct Case {
        const char* name;
        std::function<void(ControlSwitch*)> prepare;
        PointF begin;
        PointF end;
    };
    // The switch spans x 60 to 140, so x 200 misses it; both the begin and the end of a touch must
    // hit.
    const std::vector<Case> cases = {
        {"disabled", [](ControlSwitch* c) { c->setEnabled(false); }, {100, 100}, {100, 100}},
        {"hidden", [](ControlSwitch* c) { c->setVisible(false); }, {100, 100}, {100, 100}},
        {"begins outside", [](ControlSwitch*) {}, {200, 100}, {100, 100}},
        {"ends outside", [](ControlSwitch*) {}, {100, 100}, {200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left the switch disabled or hidden, so each one starts from
        // the same state.
        control_->setEnabled(true);
        control_->setVisible(true);
        control_->setOn(false);
        c.prepare(control_);
        touchAt(Phase::Began, c.begin);
        touchAt(Phase::Ended, c.end);
        EXPECT_FALSE(control_->isOn());
        EXPECT_TRUE(watcher_->states.empty());
    }
}

TEST_F(SwitchTogglingTest, ARemovedTargetIsNotCalled) {
    control_->removeValueChangedTarget(watcher_);
    int calls = 0;
    // Callbacks and selector targets are kept apart: removing the watcher leaves this one in
    // place.
    control_->onValueChanged([&calls](ControlSwitch*) { ++calls; });
    tapAt(PointF(100, 100));
    EXPECT_TRUE(watcher_->states.empty());
    EXPECT_EQ(calls, 1);
}

TEST_F(SwitchTogglingTest, AMissingPictureGivesNoSwitch) {
    AndroidLog::clear();
    // A single null picture, here the second, is enough to get no switch.
    EXPECT_EQ(ControlSwitch::create(Sprite::create(), nullptr, Sprite::create(), Sprite::create()), nullptr);
    EXPECT_EQ(logLinesTagged("ControlSwitch"), 1u);
}

}  // namespace
