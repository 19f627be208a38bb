// The scroll view: children in its inner container, dragging with and
// without bounce, automatic scrolls, and its touch, scroll and click events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodeTestScene.h"
#include "engine/Button.h"
#include "engine/ControlSwitch.h"
#include "engine/FrameGuard.h"
#include "engine/NodeTreeDump.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

namespace {

// The three listeners that listen() sets each append one string to events, so a test can compare
// which callbacks ran and in what order. Nothing clears the list on its own: a test that drags
// twice counts both drags unless it calls events.clear() in between.
class ScrollViews : public NodeTestScene {
protected:
    // A vertical view of 400 x 300 at (100, 100) over content 400 x 1000.
    ScrollView* vertical(bool bounce) {
        // The content is 700 points taller than the window, so the inner container's y runs from
        // -700 (top shown) to 0 (bottom shown). The listeners come after the sizes, direction and
        // bounce, so nothing reported during that set-up reaches events.
        ScrollView* view = ScrollView::create();
        view->setPosition(PointF(100, 100));
        view->setContentSize(SizeF(400, 300));
        view->setInnerContainerSize(SizeF(400, 1000));
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setBounceEnabled(bounce);
        listen(view);
        scene_->addChild(view);
        return view;
    }
    void listen(ScrollView* view) {
        view->setTouchListener([this](ScrollView*, ScrollView::TouchEventType t) {
            // The type is logged as its number; the tests rely on 0 for the start of a touch, 1
            // for a move and 2 for its end.
            events.push_back("touch " + std::to_string(static_cast<int>(t)));
        });
        view->setScrollListener([this](ScrollView*, ScrollView::EventType t) {
            // Whatever is not SCROLLING is logged as an ended automatic scroll, so a further event
            // type would be counted there too.
            events.push_back(t == ScrollView::EventType::SCROLLING ? "scrolling" : "autoscroll ended");
        });
        view->setClickListener([this](ScrollView*) { events.push_back("click"); });
    }
    // A drag in GL points, in `steps` moves.
    void drag(PointF from, PointF to, int steps = 4) {
        touchAt(EventDispatcher::TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            // t ends at exactly 1, so the last move lands on `to` and the Ended touch adds no
            // distance. A drag from y 150 to 350 in 4 steps moves to 200, 250, 300 and 350.
            float t = static_cast<float>(i) / static_cast<float>(steps);
            touchAt(EventDispatcher::TouchPhase::Moved, PointF(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
        }
        touchAt(EventDispatcher::TouchPhase::Ended, to);
    }
    std::size_t count(const std::string& what) const {
        std::size_t n = 0;
        for (const auto& e : events) n += e == what;
        return n;
    }

    std::vector<std::string> events;
};

TEST_F(ScrollViews, ChildrenLiveInTheInnerContainerWhereTheLookupsFindThem) {
    ScrollView* view = vertical(false);
    SceneNode* panel = SceneNode::create();
    view->addChild(panel, 0, 502);
    view->addChild(SceneNode::create(), 1, "row");
    // The view hands the child to its inner container, yet the tag, name and count lookups on the
    // view answer for that container's children and leave out the container itself.
    EXPECT_EQ(panel->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByTag(502), panel);
    EXPECT_NE(view->getChildByName("row"), nullptr);
    EXPECT_EQ(view->getChildrenCount(), 2u);
    view->removeChildByTag(502);
    EXPECT_EQ(view->getChildByTag(502), nullptr);
    view->removeAllChildren();
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_EQ(view->getInnerContainer()->getParent(), view) << "the container stays";
}

TEST_F(ScrollViews, TheTopEdgeShowsFirstAndStaysWhenTheContainerGrows) {
    ScrollView* view = vertical(false);
    // y grows upwards: with the container at -700 its top is at -700 + 1000 = 300, the view's own
    // height.
    EXPECT_EQ(view->getInnerContainerPosition(), PointF(0, 300 - 1000));
    SceneNode* top = SceneNode::create();
    top->setPosition(PointF(0, 990));
    view->addChild(top);
    PointF before = top->toWorldSpace(PointF(0, 0));
    view->setInnerContainerSize(SizeF(400, 1200));  // a section opened below grows it by 200
    EXPECT_EQ(view->getInnerContainerPosition(), PointF(0, 300 - 1200));
    // Both heights give the same place: 990 - 700 and 1190 - 900 are each 290 above the view's
    // bottom.
    top->setPosition(PointF(0, 1190));  // what was on top moves up with the new height
    EXPECT_EQ(top->toWorldSpace(PointF(0, 0)), before);
}

TEST_F(ScrollViews, DraggingMovesTheContentAndStopsAtTheEdgesWithoutBounce) {
    ScrollView* view = vertical(false);
    drag(PointF(300, 150), PointF(300, 350));  // finger up: content up
    EXPECT_EQ(view->getInnerContainerPosition(), PointF(0, -500));
    // Each of the four moves reports the scroll first and its touch event second. No click
    // follows, and without bounce there is no automatic scroll to end.
    EXPECT_EQ(events, (std::vector<std::string>{"touch 0", "scrolling", "touch 1", "scrolling", "touch 1", "scrolling",
                                                "touch 1", "scrolling", "touch 1", "touch 2"}));
    EXPECT_EQ(view->getTouchBeganPosition(), PointF(300, 150));
    EXPECT_EQ(view->getTouchEndPosition(), PointF(300, 350));
    // From -500 the first drag of 270 gives -230; the second would give 40 and is held at 0.
    drag(PointF(300, 120), PointF(300, 390));
    drag(PointF(300, 120), PointF(300, 390));
    EXPECT_EQ(view->getInnerContainerPosition(), PointF(0, 0)) << "the bottom edge stops it";
    drag(PointF(300, 150), PointF(600, 150));
    EXPECT_EQ(view->getInnerContainerPosition().x, 0.0f) << "a vertical view ignores sideways moves";
}

TEST_F(ScrollViews, WithBounceItFollowsPastTheEdgeAndSpringsBack) {
    ScrollView* view = vertical(true);
    // The view starts at its top edge of -700 and follows the drag of 100 in full, without
    // damping.
    drag(PointF(300, 350), PointF(300, 250));  // down past the top edge
    EXPECT_EQ(view->getInnerContainerPosition(), PointF(0, -800));
    EXPECT_TRUE(view->isAutoScrolling());
    // Drops the drag's own scroll events, so that the counts below cover the way back alone.
    events.clear();
    advance(ScrollView::kBounceBackSeconds);
    tick(1);
    EXPECT_EQ(view->getInnerContainerPosition(), PointF(0, -700));
    EXPECT_EQ(count("autoscroll ended"), 1u);
    EXPECT_GE(count("scrolling"), 17u) << "every step of the way is a scroll event";
}

TEST_F(ScrollViews, ScrollingToAPercentMovesOverTheGivenTime) {
    ScrollView* strip = ScrollView::create();
    strip->setContentSize(SizeF(1000, 600));
    strip->setInnerContainerSize(SizeF(4500, 600));  // 4.5 pages
    strip->setDirection(ScrollView::Direction::HORIZONTAL);
    strip->setInnerContainerPosition(PointF(0, 0));
    listen(strip);
    scene_->addChild(strip);
    // The range is 4500 - 1000 = 3500 points, so page 2 is 2000 / 3500 of it, about 57.1 percent,
    // at x -2000.
    strip->scrollToPercentHorizontal(200.0f / 3.5f, 1.0f, true);  // page 2 of 0..3.5
    advance(0.5f);
    // At constant speed the strip would be at -1000 here.
    float halfway = strip->getInnerContainerPosition().x;
    EXPECT_LT(halfway, -1000.0f) << "eased: more than half the way after half the time";
    EXPECT_GT(halfway, -2000.0f);
    // That makes 1.1 seconds in total, past the end of the scroll. The tolerance below allows for
    // 200 / 3.5 having no exact float value.
    advance(0.6f);
    EXPECT_NEAR(strip->getInnerContainerPosition().x, -2000.0f, 1e-2f);
    EXPECT_EQ(count("autoscroll ended"), 1u);
    strip->jumpToPercentHorizontal(150.0f);  // clamped to the right edge, at once
    EXPECT_EQ(strip->getInnerContainerPosition().x, -3500.0f);
}

TEST_F(ScrollViews, ATapIsAClickAndADragIsNot) {
    vertical(false);
    tapAt(PointF(200, 200));
    EXPECT_EQ(count("click"), 1u);
    // events is not cleared between the gestures, so one that is no click leaves the count where
    // it was.
    drag(PointF(200, 200), PointF(200, 215));
    EXPECT_EQ(count("click"), 1u) << "moved 15 points";
    // 3 across and 6 up is about 6.7 points from the start.
    drag(PointF(200, 200), PointF(203, 206));
    EXPECT_EQ(count("click"), 2u) << "within 10 points";
}

TEST_F(ScrollViews, ItClaimsOnlyTouchesInsideWhileEnabledAndShown) {
    ScrollView* view = vertical(false);
    struct Case {
        const char* name;
        std::function<void()> setUp;
        PointF at;
        bool claimed;
    };
    SceneNode* holder = SceneNode::create();
    // The extra reference keeps the view alive while it has no parent; once holder has it, the
    // reference is given back. The move puts a parent between scene and view that a case can hide.
    view->retain();
    view->removeFromParent();
    holder->addChild(view);
    view->release();
    scene_->addChild(holder);
    // The view covers x 100 to 500 and y 100 to 400: its corner at (100, 100) still counts as
    // inside, x 99 does not.
    const Case cases[] = {
        {"inside", [] {}, PointF(200, 200), true},
        {"on the edge", [] {}, PointF(100, 100), true},
        {"outside", [] {}, PointF(99, 200), false},
        {"touch off", [view] { view->setTouchEnabled(false); }, PointF(200, 200), false},
        {"parent hidden", [holder] { holder->setVisible(false); }, PointF(200, 200), false},
    };
    for (const Case& c : cases) {
        // Undoes what an earlier case switched off, so each case starts from the same state.
        view->setTouchEnabled(true);
        holder->setVisible(true);
        c.setUp();
        events.clear();
        tapAt(c.at);
        EXPECT_EQ(count("touch 0"), c.claimed ? 1u : 0u) << c.name;
    }
}

TEST_F(ScrollViews, AButtonInsideAnswersBeforeTheView) {
    ScrollView* view = vertical(false);
    image("button.png", SizeF(100, 40));
    Button* button = Button::create("button.png");
    int clicks = 0;
    button->onClick([&](RefCounted*) { ++clicks; });
    button->setPosition(PointF(200, 900));  // near the top of the content, shown at y 100 + 200 = 300
    view->addChild(button);
    // A tap holds no drag for the view to take over, so the button keeps the touch and the view
    // does not even report its start.
    tapAt(PointF(300, 300));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(count("touch 0"), 0u);
}

// A finger that lands on a switch of a scrolled list and drags scrolls the
// list and leaves the switch as it was; a tap, a wobble or a slide along
// the switch still flips it. The view (400 x 300 at (100, 100)) shows the
// middle of its content; the switch (80 x 30) shows at (300, 250) or, off
// the window, at (300, 450).
struct DragOnASwitch {
    const char* name;
    ScrollView::Direction direction;
    bool viewTakesTouches;
    bool switchInTheWindow;
    PointF from;
    PointF to;
    // Negative when the content moves down, 0 when the view must not scroll.
    float scrolled;  // how far the content moved up
    bool flips;
};
// googletest finds this overload by the argument's type and shows the case's name instead of the
// struct's raw bytes.
void PrintTo(const DragOnASwitch& c, std::ostream* os) { *os << c.name; }

class ScrollViewOverASwitch : public ScrollViews, public ::testing::WithParamInterface<DragOnASwitch> {};

// Until the view takes the drag over, the finger belongs to the switch; taking over has to cancel
// the switch. That is why no case has both a scroll and a flip.
TEST_P(ScrollViewOverASwitch, ScrollsOnlyOnceTheFingerHasMovedAndThenLeavesTheSwitch) {
    const DragOnASwitch& c = GetParam();
    ScrollView* view = vertical(false);
    view->setDirection(c.direction);
    // -350 is halfway between -700 and 0, so drags of up to 100 points meet no edge.
    view->setInnerContainerPosition(PointF(0, -350));
    view->setTouchEnabled(c.viewTakesTouches);
    const std::string dir = "switch/";
    for (const char* name : {"mask", "on", "off"}) image(dir + name + ".png", SizeF(80, 30));
    image(dir + "thumb.png", SizeF(30, 30));
    ControlSwitch* control = ControlSwitch::create(Sprite::create(dir + "mask.png"), Sprite::create(dir + "on.png"),
                                                   Sprite::create(dir + "off.png"), Sprite::create(dir + "thumb.png"));
    ASSERT_NE(control, nullptr);
    int flips = 0;
    control->onValueChanged([&flips](ControlSwitch*) { ++flips; });
    // 500 - 350 + 100 puts the switch at y 250, inside the window; 700 puts it at 450, above the
    // window's top at 400.
    control->setPosition(PointF(200, c.switchInTheWindow ? 500 : 700));
    view->addChild(control);
    // Drops what the set-up reported, so that events.front() is the drag's first event.
    events.clear();

    drag(c.from, c.to);
    EXPECT_EQ(view->getInnerContainerPosition(), PointF(0, -350 + c.scrolled));
    EXPECT_EQ(flips, c.flips ? 1 : 0);
    EXPECT_EQ(control->isOn(), c.flips);
    EXPECT_EQ(logLinesTagged(FrameGuard::kLogTag), 0u) << "nothing the drag met threw";
    // When nothing scrolls events may be empty, and front() and back() need an element.
    if (c.scrolled != 0) {
        EXPECT_EQ(events.front(), "touch 0") << "the view's own drag, from where the finger went down";
        EXPECT_EQ(events.back(), "touch 2");
        EXPECT_EQ(count("click"), 0u);
    }
}

// Drags take four moves, so JustPastTheSlop goes 3, 6, 9 and 12 points: only the last passes the
// 10 points a tap may wobble, and the content then moves by all 12, not by the 2 beyond. The
// wobble of 4 across and 8 up is about 8.9 points. AlongIt goes 60 points, but sideways, which a
// vertical view leaves to the switch. The generated names become part of the test names, so they
// must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Drags, ScrollViewOverASwitch,
    ::testing::Values(
        DragOnASwitch{"UpFromIt", ScrollView::Direction::VERTICAL, true, true, {300, 250}, {300, 350}, 100, false},
        DragOnASwitch{"DownFromIt", ScrollView::Direction::VERTICAL, true, true, {300, 250}, {300, 170}, -80, false},
        DragOnASwitch{"JustPastTheSlop", ScrollView::Direction::VERTICAL, true, true, {300, 250}, {300, 262}, 12,
                      false},
        DragOnASwitch{"AWobbleIsATap", ScrollView::Direction::VERTICAL, true, true, {300, 250}, {304, 258}, 0, true},
        DragOnASwitch{"AlongIt", ScrollView::Direction::VERTICAL, true, true, {270, 250}, {330, 250}, 0, true},
        DragOnASwitch{"ViewWithoutTouches", ScrollView::Direction::VERTICAL, false, true, {300, 250}, {300, 350}, 0,
                      false},
        DragOnASwitch{"AcrossAHorizontalView", ScrollView::Direction::HORIZONTAL, true, true, {300, 250},
                      {300, 350}, 0, false},
        DragOnASwitch{"FromOutsideTheWindow", ScrollView::Direction::VERTICAL, true, false, {300, 450}, {300, 350}, 0,
                      false}),
    [](const ::testing::TestParamInfo<DragOnASwitch>& info) { return std::string(info.param.name); });

TEST_F(ScrollViews, ADragThatBeginsOnAButtonScrollsWithoutPressingIt) {
    ScrollView* view = vertical(false);
    view->setInnerContainerPosition(PointF(0, -350));
    image("button.png", SizeF(100, 40));
    Button* button = Button::create("button.png");
    int clicks = 0;
    std::vector<Button::TouchEventType> heard;
    button->onClick([&](RefCounted*) { ++clicks; });
    button->onTouch([&](RefCounted*, Button::TouchEventType type) { heard.push_back(type); });
    button->setPosition(PointF(200, 500));  // shown at (300, 250)
    view->addChild(button);
    touchAt(EventDispatcher::TouchPhase::Began, PointF(300, 250));
    touchAt(EventDispatcher::TouchPhase::Moved, PointF(300, 300));
    // Back to 5 points from the start, a tap's distance again; but the move of 50 already gave the
    // drag to the view, and the button does not get it back.
    touchAt(EventDispatcher::TouchPhase::Moved, PointF(300, 255));
    touchAt(EventDispatcher::TouchPhase::Ended, PointF(300, 255));
    EXPECT_EQ(clicks, 0) << "it ended on the button";
    EXPECT_EQ(heard, (std::vector<Button::TouchEventType>{Button::TouchEventType::BEGAN,
                                                          Button::TouchEventType::CANCELED}))
        << "let go of once the view took the drag";
    // The content follows the finger's net distance: -350 + 5.
    EXPECT_EQ(view->getInnerContainerPosition(), PointF(0, -345));
}

TEST_F(ScrollViews, TheTreeDumpShowsTheContainer) {
    ScrollView* view = vertical(false);
    view->setTag(98761);
    // The text is compared whole, so a change to the dump's format shows up here. The container is
    // printed as the view's indented child and its position is on both lines; an unset name prints
    // as empty quotes and an unset tag as -1.
    EXPECT_EQ(NodeTreeDump::dump(view),
              "ScrollView name=\"\" tag=98761 pos=(100,100) size=(400,300) visible direction=vertical inner=(400,1000) "
              "at (0,-700)\n"
              "  SceneNode name=\"\" tag=-1 pos=(0,-700) size=(400,1000) visible\n");
}

}  // namespace
