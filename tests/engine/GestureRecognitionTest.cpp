// Gestures told from touches: a finger that moved less than 25 points on
// both axes taps, any other swipes towards the axis it moved most along;
// one finger at a time, through the dispatcher as a player's touches come.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Gesture.h"
#include "engine/GestureRecognizer.h"
#include "engine/SceneDirector.h"
#include "engine/TouchListener.h"
#include "support/EngineFixture.h"

namespace {

// Reduces a gesture to a short text that the tables and the recorded lists can compare. The kind
// is looked at first, so the direction of a tap plays no part.
std::string describe(Gesture* gesture) {
    if (gesture->getKind() == Gesture::Kind::Tap) return "tap";
    switch (gesture->getDirection()) {
        case Gesture::Direction::Left:
            return "swipe left";
        case Gesture::Direction::Right:
            return "swipe right";
        case Gesture::Direction::Up:
            return "swipe up";
        case Gesture::Direction::Down:
            return "swipe down";
        // Gives a text that no test expects, so a swipe without a direction fails the comparison.
        case Gesture::Direction::None:
            break;
    }
    return "swipe nowhere";
}

// One finger's move, given as its offset from the start point, with the text describe() should
// return for it.
struct MoveCase {
    const char* name;
    float dx;
    float dy;  // view points: down is positive
    const char* gesture;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class GestureOfAMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(GestureOfAMove, IsATapWithinTheSlopElseASwipeAlongTheLongerAxis) {
    const PointF start(300.0f, 200.0f);
    const PointF end(start.x + GetParam().dx, start.y + GetParam().dy);
    // Called directly on two points, without a dispatcher or a running scene, so only the decision
    // itself is under test.
    Gesture* gesture = GestureRecognizer::recognise(start, end);
    EXPECT_EQ(describe(gesture), GetParam().gesture);
    EXPECT_EQ(gesture->getStartLocationInView(), start);
    EXPECT_EQ(gesture->getEndLocationInView(), end);
    // This fixture does not derive from EngineFixture, so the pool is drained by hand. `gesture`
    // must not be used after this.
    ReleasePool::current().drain();
}

// The rows sit on the edges of the rule. An offset of (24.9, -24.9) is still a tap, while exactly
// 25 on one axis is a swipe. A tie such as (30, 30) goes to the horizontal axis, and (26, 27) goes
// down because 27 is the larger.
INSTANTIATE_TEST_SUITE_P(
    Moves, GestureOfAMove,
    ::testing::Values(MoveCase{"Still", 0, 0, "tap"}, MoveCase{"JustWithinBothAxes", 24.9f, -24.9f, "tap"},
                      MoveCase{"SlopRight", 25, 0, "swipe right"}, MoveCase{"SlopLeft", -25, 3, "swipe left"},
                      MoveCase{"SlopDown", 0, 25, "swipe down"}, MoveCase{"FarUp", 10, -160, "swipe up"},
                      MoveCase{"DiagonalTieIsHorizontal", 30, 30, "swipe right"},
                      MoveCase{"DiagonalTieLeft", -40, -40, "swipe left"},
                      MoveCase{"MostlyDown", 26, 27, "swipe down"}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

class GestureRecognition : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        runScene();
        // The handler captures the fixture and appends to `seen_`, so the recogniser must not
        // outlive it.
        recognizer_.reset(GestureRecognizer::create([this](Gesture* gesture) { seen_.push_back(describe(gesture)); }));
        director()->getEventDispatcher()->addListener(recognizer_->getTouchListener(), 1);
    }
    void TearDown() override {
        // Released while the engine is still up. Left to the destructor, it would go only after
        // the base class had torn the engine down.
        recognizer_.reset();
        EngineFixture::TearDown();
    }
    RefPtr<GestureRecognizer> recognizer_;
    std::vector<std::string> seen_;
};

TEST_F(GestureRecognition, AFingersGestureIsToldWhenItLifts) {
    touchBegan(0, PointF(100, 100));
    // At this point the finger is 80 points to the right, which would make a swipe. Nothing may be
    // told yet, and lifting at (110, 105) leaves an offset of (10, 5), a tap.
    touchMoved(0, PointF(180, 110));
    EXPECT_TRUE(seen_.empty());
    touchMoved(0, PointF(110, 105));
    touchEnded(0, PointF(110, 105));
    tap(PointF(400, 300));
    touchBegan(3, PointF(500, 500));
    // The finger ends 120 points higher in view coordinates, where y grows downwards, hence "swipe
    // up".
    touchEnded(3, PointF(500, 380));
    EXPECT_EQ(seen_, (std::vector<std::string>{"tap", "tap", "swipe up"})) << "where it lifts counts, not the way";
}

TEST_F(GestureRecognition, OneFingerAtATimeAndACancelledTouchMakesNone) {
    touchBegan(0, PointF(100, 100));
    touchBegan(1, PointF(600, 100));
    // If the second finger were followed, its 300 points to the left would add a "swipe left" to
    // the list.
    touchEnded(1, PointF(300, 100));
    touchEnded(0, PointF(100, 300));
    EXPECT_EQ(seen_, std::vector<std::string>{"swipe down"}) << "the second finger was not taken";

    touchBegan(2, PointF(100, 100));
    // Lifted normally, this move of 300 points would be a "swipe right". The size staying at 1
    // shows that cancelling reports nothing.
    touchCancelled(2, PointF(400, 100));
    EXPECT_EQ(seen_.size(), 1u);
    touchBegan(4, PointF(400, 100));
    touchEnded(4, PointF(100, 100));
    EXPECT_EQ(seen_.back(), "swipe left") << "a cancelled finger lets the next one be followed";
}

TEST_F(GestureRecognition, ARecogniserThatGoesTakesItsListenerAlong) {
    // A raw pointer, valid only while the recogniser is there, so it is not touched after the
    // reset below.
    TouchListener* listener = recognizer_->getTouchListener();
    EXPECT_TRUE(listener->isRegistered());
    recognizer_.reset();
    // Empties the release pool, so that no reference left in it keeps the recogniser alive when
    // the tap comes.
    drain();
    tap(PointF(100, 100));
    EXPECT_TRUE(seen_.empty());
}

}  // namespace
