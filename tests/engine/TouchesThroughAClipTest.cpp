// A touch reaches a node inside a scroll view only within the view's window:
// a switch, a button or any other listener scrolled past an edge cannot be
// touched where it would lie outside, and the touch goes to what is shown
// there instead.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "NodeTestScene.h"
#include "engine/Button.h"
#include "engine/ControlSwitch.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"

namespace {

enum class Target { Switch, Button, Listener };
enum class Holder { TheView, AViewInsideIt };

// The window (400 x 300 at (100, 100)) shows the content from y 350 to
// 650, so a point of the content shows 250 points lower and 100 points to
// the right. The nested view (400 x 200) stands in the content at y
// `nestedY`; what it holds shows at its own point plus (100, nestedY - 250).
struct ClipCase {
    const char* name;
    Target target;
    Holder holder;
    float nestedY;
    PointF placedAt;  // the target's centre, in what holds it
    PointF touched;   // GL points of the scene
    const char* takenBy;
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class TouchesThroughAClip : public NodeTestScene, public ::testing::WithParamInterface<ClipCase> {
protected:
    // Claims every touch it is offered: a node without a hit test of its own.
    TouchListener* claimAll(SceneNode* node, int* began) {
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [began](Touch*, InputEvent*) {
            if (began != nullptr) ++*began;
            return true;
        };
        director()->getEventDispatcher()->addListenerForNode(l, node);
        return l;
    }
};

TEST_P(TouchesThroughAClip, OnlyWhereTheWindowShowsIt) {
    const ClipCase& c = GetParam();
    // What shows around the window, behind it: the page's title, say.
    SceneNode* page = SceneNode::create();
    scene_->addChild(page, -1);
    claimAll(page, nullptr);

    ScrollView* view = ScrollView::create();
    view->setPosition(PointF(100, 100));
    view->setContentSize(SizeF(400, 300));
    view->setInnerContainerSize(SizeF(400, 1000));
    view->setInnerContainerPosition(PointF(0, -350));
    scene_->addChild(view);
    SceneNode* holder = view;
    ScrollView* nested = nullptr;
    if (c.holder == Holder::AViewInsideIt) {
        nested = ScrollView::create();
        nested->setPosition(PointF(0, c.nestedY));
        nested->setContentSize(SizeF(400, 200));
        view->addChild(nested);
        holder = nested;
    }

    int pressed = 0;
    SceneNode* target = nullptr;
    if (c.target == Target::Switch) {
        for (const char* name : {"mask", "on", "off"}) image(std::string("switch/") + name + ".png", SizeF(80, 30));
        image("switch/thumb.png", SizeF(30, 30));
        ControlSwitch* control =
            ControlSwitch::create(Sprite::create("switch/mask.png"), Sprite::create("switch/on.png"),
                                  Sprite::create("switch/off.png"), Sprite::create("switch/thumb.png"));
        ASSERT_NE(control, nullptr);
        control->onValueChanged([&pressed](ControlSwitch*) { ++pressed; });
        target = control;
    } else if (c.target == Target::Button) {
        image("button.png", SizeF(100, 40));
        Button* button = Button::create("button.png");
        ASSERT_NE(button, nullptr);
        button->onClick([&pressed](RefCounted*) { ++pressed; });
        target = button;
    } else {
        target = SceneNode::create();
        claimAll(target, &pressed);
    }
    target->setPosition(c.placedAt);
    holder->addChild(target);

    const std::map<const SceneNode*, std::string> names = {
        {page, "page"}, {view, "view"}, {nested, "nested view"}, {target, "target"}};
    touchAt(EventDispatcher::TouchPhase::Began, c.touched);
    const auto claimants = director()->getEventDispatcher()->claimantsOf(1);
    ASSERT_EQ(claimants.size(), 1u);
    EXPECT_EQ(names.at(claimants.front()->getSceneGraphNode()), c.takenBy);
    touchAt(EventDispatcher::TouchPhase::Ended, c.touched);
    EXPECT_EQ(pressed, std::string(c.takenBy) == "target" ? 1 : 0);
}

constexpr float kNone = 0.0f;

INSTANTIATE_TEST_SUITE_P(
    Windows, TouchesThroughAClip,
    ::testing::Values(
        ClipCase{"ASwitchInsideTheWindow", Target::Switch, Holder::TheView, kNone, {200, 500}, {300, 250}, "target"},
        ClipCase{"ASwitchAboveTheWindow", Target::Switch, Holder::TheView, kNone, {200, 700}, {300, 450}, "page"},
        ClipCase{"ASwitchBelowTheWindow", Target::Switch, Holder::TheView, kNone, {200, 300}, {300, 50}, "page"},
        ClipCase{"ASwitchLeftOfTheWindow", Target::Switch, Holder::TheView, kNone, {-40, 500}, {60, 250}, "page"},
        ClipCase{"ASwitchRightOfTheWindow", Target::Switch, Holder::TheView, kNone, {450, 500}, {550, 250}, "page"},
        // Shown at (300, 400) across the top edge: its lower half in the window.
        ClipCase{"ASwitchsHalfInTheWindow", Target::Switch, Holder::TheView, kNone, {200, 650}, {300, 395},
                 "target"},
        ClipCase{"ASwitchsHalfPastTheTopEdge", Target::Switch, Holder::TheView, kNone, {200, 650}, {300, 405},
                 "page"},
        ClipCase{"AButtonInsideTheWindow", Target::Button, Holder::TheView, kNone, {200, 400}, {300, 150}, "target"},
        ClipCase{"AButtonAboveTheWindow", Target::Button, Holder::TheView, kNone, {200, 680}, {300, 430}, "page"},
        ClipCase{"AButtonBelowTheWindow", Target::Button, Holder::TheView, kNone, {200, 320}, {300, 70}, "page"},
        ClipCase{"AListenerInsideTheWindow", Target::Listener, Holder::TheView, kNone, {200, 500}, {300, 250},
                 "target"},
        ClipCase{"AListenerAboveTheWindow", Target::Listener, Holder::TheView, kNone, {200, 500}, {300, 450},
                 "page"},
        // The nested view at content y 550 shows from 300 up to 500, past the outer top edge (400).
        ClipCase{"ASwitchInBothWindows", Target::Switch, Holder::AViewInsideIt, 550, {200, 50}, {300, 350},
                 "target"},
        ClipCase{"ASwitchInTheNestedWindowAboveTheOuter", Target::Switch, Holder::AViewInsideIt, 550, {200, 150},
                 {300, 450}, "page"},
        // The nested view at content y 400 shows from 150 up to 350; the switch at 375.
        ClipCase{"ASwitchAboveTheNestedWindowInTheOuter", Target::Switch, Holder::AViewInsideIt, 400, {200, 225},
                 {300, 375}, "view"}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

}  // namespace
