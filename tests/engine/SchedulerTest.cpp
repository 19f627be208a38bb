// Node timers and updates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Scheduler.h"
#include "engine/actions/CallStep.h"
#include "support/EngineFixture.h"

namespace {

class Ticker : public SceneNode {
public:
    std::vector<float> dts;
    // The director's frame number at each call, so tests can check when a call came as well as how
    // often.
    std::vector<std::uint64_t> frames;
    // Optional. It runs after the call has been recorded, so a callback that unschedules or
    // reschedules still leaves its own entry.
    std::function<void()> onCall;
    void countDown(float dt) {
        dts.push_back(dt);
        frames.push_back(SceneDirector::getInstance()->getTotalFrames());
        if (onCall) onCall();
    }
    // Stores the time negated, so the sign of an entry tells which of the two methods was called.
    void other(float dt) { dts.push_back(-dt); }
};

class Timers : public EngineFixture {
protected:
    Scene* scene = nullptr;
    Ticker* ticker = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        ticker = makeAutoreleased<Ticker>();
        // The scene's reference keeps the ticker alive once ticking has drained the pool.
        scene->addChild(ticker);
    }
};

TEST_F(Timers, CallbackGetsTheTimeSinceItsLastCallAndFiresAtMostOncePerFrame) {
    ticker->schedule(selector_float(Ticker::countDown), 0.05f);
    tick(3);  // 50.001 ms
    // A frame is 16.667 ms. Two make 33.334 ms, still short of the interval, and the third brings
    // 50.001 ms, which is passed on as it is and not rounded to 0.05.
    ASSERT_EQ(ticker->dts.size(), 1u);
    EXPECT_FLOAT_EQ(ticker->dts[0], 0.050001f);
    // One long frame still fires once, with the whole time.
    director()->tick(500'000);
    // The frame covers ten intervals of 0.05 s, yet the missed calls are not made up for.
    ASSERT_EQ(ticker->dts.size(), 2u);
    EXPECT_FLOAT_EQ(ticker->dts[1], 0.5f);
    // Elapsed restarted at 0: the next call needs a full interval again.
    tick(2);
    EXPECT_EQ(ticker->dts.size(), 2u);
    tick();
    EXPECT_EQ(ticker->dts.size(), 3u);
}

TEST_F(Timers, IntervalZeroFiresEveryFrame) {
    ticker->schedule(selector_float(Ticker::countDown));
    tick(4);
    EXPECT_EQ(ticker->dts.size(), 4u);
}

struct RepeatCase {
    const char* name;
    float interval;
    // Calls after the first one, so 2 means three calls in all.
    unsigned int repeat;
    // Seconds before the first call. It replaces the interval there and is not added to it.
    float delay;
    std::vector<int> callFrames;  // frames after scheduling, from 1
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const RepeatCase& c, std::ostream* out) { *out << c.name; }

class TimerRepeats : public EngineFixtureWithParam<RepeatCase> {};

TEST_P(TimerRepeats, CallCountAndTiming) {
    const RepeatCase& c = GetParam();
    Scene* scene = runScene();
    auto* ticker = makeAutoreleased<Ticker>();
    scene->addChild(ticker);
    std::uint64_t base = director()->getTotalFrames();
    // A case with neither interval nor repeat goes through scheduleOnce, so the table covers both
    // ways of scheduling.
    if (c.interval == 0 && c.repeat == 0) {
        ticker->scheduleOnce(selector_float(Ticker::countDown), c.delay);
    } else {
        ticker->schedule(selector_float(Ticker::countDown), c.interval, c.repeat, c.delay);
    }
    // About 3.3 s, well past the last expected call at frame 90, so surplus calls would show up in
    // the list.
    tick(200);
    std::vector<int> frames;
    for (std::uint64_t f : ticker->frames) frames.push_back(static_cast<int>(f - base));
    EXPECT_EQ(frames, c.callFrames);
}

// Frames follow from 16.667 ms each. In delay_then_interval, 1 s is reached at frame 60 and
// another 0.25 s takes 15 frames, giving 75. With no delay the first call still waits for frame 1,
// and 0.5 s later is frame 31.
INSTANTIATE_TEST_SUITE_P(
    Scheduling, TimerRepeats,
    ::testing::Values(
        // n calls every 0.5 s, the first after 0.5 s: schedule(sel, 0.5, n - 1, 0.5).
        RepeatCase{"three_calls_every_half_second", 0.5f, 2, 0.5f, {30, 60, 90}},
        RepeatCase{"delay_then_interval", 0.25f, 1, 1.0f, {60, 75}},
        RepeatCase{"zero_delay_first_call_next_frame", 0.5f, 1, 0.0f, {1, 31}},
        RepeatCase{"once_after_delay", 0.0f, 0, 0.1f, {6}},
        RepeatCase{"once_at_zero_delay", 0.0f, 0, 0.0f, {1}}),
    [](const ::testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

TEST_F(Timers, ReschedulingKeepsTheElapsedTimeAndTakesTheNewInterval) {
    ticker->schedule(selector_float(Ticker::countDown), 1.0f);
    tick(30);  // half a second counted
    // The 0.5 s already counted stays, so the new interval is reached at frame 36 in total. A
    // timer that started over would need 36 more frames from here.
    ticker->schedule(selector_float(Ticker::countDown), 0.6f);  // no second timer
    EXPECT_EQ(director()->getScheduler()->timerCount(), 1u);
    tick(5);  // 0.583 s
    EXPECT_TRUE(ticker->dts.empty());
    tick();  // 0.6 s
    ASSERT_EQ(ticker->dts.size(), 1u);
    EXPECT_NEAR(ticker->dts[0], 0.6f, 1e-4f);
}

TEST_F(Timers, UnschedulingMidFrameStopsALaterCallInThatFrame) {
    auto* victim = makeAutoreleased<Ticker>();
    scene->addChild(victim);
    ticker->schedule(selector_float(Ticker::countDown));
    victim->schedule(selector_float(Ticker::countDown));
    // The ticker was scheduled first and so is called first. The victim is already due in this
    // frame when its timer is withdrawn, and must be skipped.
    ticker->onCall = [&] { victim->unschedule(selector_float(Ticker::countDown)); };
    tick();
    EXPECT_EQ(ticker->dts.size(), 1u);
    EXPECT_TRUE(victim->dts.empty());
}

TEST_F(Timers, UnschedulingItselfAndSchedulingAnotherInsideTheCallback) {
    ticker->schedule(selector_float(Ticker::countDown));
    // Removes the very timer that is being called and adds another while the scheduler is going
    // through its timers. Neither may disturb the current pass.
    ticker->onCall = [&] {
        ticker->unschedule(selector_float(Ticker::countDown));
        ticker->schedule(selector_float(Ticker::other));  // first runs next frame
    };
    tick();
    EXPECT_EQ(ticker->dts.size(), 1u);
    tick();
    ASSERT_EQ(ticker->dts.size(), 2u);
    // Negative, so the entry came from the other method and the first one did not run again.
    EXPECT_LT(ticker->dts[1], 0.0f);
}

TEST_F(Timers, FunctionTimersAreNamedByKey) {
    int a = 0, b = 0;
    ticker->schedule([&](float) { ++a; }, 0.0f, "a");
    ticker->schedule([&](float) { ++b; }, 0.0f, "b");
    EXPECT_TRUE(ticker->isScheduled("a"));
    tick(2);
    ticker->unschedule("a");
    EXPECT_FALSE(ticker->isScheduled("a"));
    tick(2);
    // The first timer ran for two frames before it was withdrawn, the second for all four, so
    // removing one key leaves the other alone.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    ticker->scheduleOnce([&](float) { a += 10; }, 0.0f, "once");
    tick(3);
    // 2 from before plus a single 10, although three frames passed.
    EXPECT_EQ(a, 12);
}

TEST_F(Timers, TimersWaitWhileTheNodeIsNotRunningAndCleanupDropsThem) {
    auto* loose = makeAutoreleased<Ticker>();
    // The node has no parent yet, so without this reference the ticks would free it.
    RefPtr<Ticker> keep(loose);  // the scheduler retains nothing
    loose->schedule(selector_float(Ticker::countDown));
    tick(3);
    EXPECT_TRUE(loose->dts.empty());
    scene->addChild(loose);
    tick();
    EXPECT_EQ(loose->dts.size(), 1u);
    loose->removeFromParent();
    // The default removal cleans up, so the timer is gone and not merely paused.
    EXPECT_FALSE(loose->isScheduled(selector_float(Ticker::countDown)));
}

TEST_F(Timers, UnscheduleAllCallbacksDropsTimersAndTheUpdate) {
    ticker->schedule(selector_float(Ticker::countDown));
    ticker->schedule([](float) {}, 0.0f, "f");
    ticker->scheduleUpdate();
    ticker->unscheduleAllCallbacks();
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(director()->getScheduler()->updateCount(), 0u);
    tick();
    EXPECT_TRUE(ticker->dts.empty());
}

// Counts its calls outside itself, so calls into a freed node still show.
class Doomed : public SceneNode {
public:
    // Points at a counter in the test, as does the flag below. Both must be set before the node is
    // scheduled or destroyed, since they are used without a null check.
    int* calls = nullptr;
    bool* destroyed = nullptr;
    void onTimer(float) { ++*calls; }
    void update(float) override { ++*calls; }
    ~Doomed() override { *destroyed = true; }
};

TEST_F(Timers, ANodeFreedInsideAnotherNodesCallbackIsNotCalledAgain) {
    int doomedCalls = 0;
    bool destroyed = false;
    auto* doomed = makeAutoreleased<Doomed>();
    doomed->calls = &doomedCalls;
    doomed->destroyed = &destroyed;
    scene->addChild(doomed);
    // The ticker's timer runs first, so the freed node's timer and update come
    // later in the same frame.
    ticker->schedule(selector_float(Ticker::countDown));
    doomed->schedule(selector_float(Doomed::onTimer));
    doomed->scheduleUpdate();
    ticker->onCall = [&] {
        // No cleanup: only its destruction can take its timer and update away.
        // The scene held the last reference.
        if (doomed) doomed->removeFromParent(false);
        // Later calls of the ticker then skip the removal and do not touch the freed node.
        doomed = nullptr;
    };
    // Drops the pool's reference, so that the removal in the callback really destroys the node in
    // mid-frame.
    drain();
    tick();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(doomedCalls, 1);  // its update ran before the ticker's timer
    tick(3);
    EXPECT_EQ(doomedCalls, 1);
    // One call in each of the four frames: losing a neighbour during the pass does not cost the
    // ticker a call.
    EXPECT_EQ(ticker->dts.size(), 4u);
}

struct SelfRemovalCase {
    const char* name;
    // Selects the per-frame update instead of a timer, as the two are called by separate paths and
    // each must hold the node.
    bool byUpdate;
};
void PrintTo(const SelfRemovalCase& c, std::ostream* out) { *out << c.name; }

class NodeRemovingItself : public EngineFixtureWithParam<SelfRemovalCase> {};

// Removes itself from its parent and then goes on using its own members.
class SelfRemover : public SceneNode {
public:
    bool* destroyed = nullptr;
    std::vector<std::string> seen;
    // Lives in the test, because the node's own list is gone by the time the result is checked.
    std::vector<std::string>* report = nullptr;
    void leave() {
        removeFromParent();
        // Both the flag pointer and the list are members, so this line itself needs the node to be
        // alive after it has left its parent.
        seen.push_back(*destroyed ? "freed during its call" : "alive after leaving");
        *report = seen;
    }
    void onTimer(float) { leave(); }
    void update(float) override { leave(); }
    ~SelfRemover() override { *destroyed = true; }
};

TEST_P(NodeRemovingItself, IsHeldForTheCallAndFreedRightAfterIt) {
    Scene* scene = runScene();
    bool destroyed = false;
    std::vector<std::string> report;
    auto* node = makeAutoreleased<SelfRemover>();
    node->destroyed = &destroyed;
    node->report = &report;
    scene->addChild(node);
    if (GetParam().byUpdate) {
        node->scheduleUpdate();
    } else {
        node->schedule(selector_float(SelfRemover::onTimer));
    }
    // Otherwise the pool would keep the node alive through the call, and the test would not show
    // that the scheduler holds it.
    drain();  // only the scene holds it
    tick();
    EXPECT_EQ(report, (std::vector<std::string>{"alive after leaving"}));
    EXPECT_TRUE(destroyed);  // no lasting reference: gone before the frame's drain
    // Removal and destruction during the call leave no entry behind, whichever of the two kinds
    // was used.
    EXPECT_EQ(director()->getScheduler()->timerCount() + director()->getScheduler()->updateCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Calls, NodeRemovingItself,
                         ::testing::Values(SelfRemovalCase{"timer", false}, SelfRemovalCase{"update", true}),
                         [](const ::testing::TestParamInfo<SelfRemovalCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Timers, AFunctionTimerMayScheduleItsOwnKeyAgainFromItsCallback) {
    std::vector<std::string> calls;
    // The captured text lives in the closure: it must survive the reschedule.
    std::string name(40, 'a');
    ticker->schedule(
        [&, name](float) {
            // Replaces the callback that is running at this moment. The next line still reads the
            // captured text, so the old closure must live until it returns.
            ticker->schedule([&](float) { calls.push_back("second"); }, 0.1f, "key");
            calls.push_back(name);
        },
        0.0f, "key");
    tick();
    EXPECT_EQ(calls, (std::vector<std::string>{name}));
    EXPECT_EQ(director()->getScheduler()->timerCount(), 1u);
    // The new callback and interval apply from the next call on.
    tick(5);  // 0.083 s
    // Five frames make 83.3 ms, short of the new interval of 0.1 s; the sixth reaches 100.002 ms.
    EXPECT_EQ(calls.size(), 1u);
    tick();  // 0.1 s
    EXPECT_EQ(calls, (std::vector<std::string>{name, "second"}));
}

TEST_F(Timers, ATimerScheduledByAnActionWaitsForTheNextFrame) {
    std::vector<std::uint64_t> calledIn;
    std::uint64_t scheduledIn = 0;
    ticker->runAction(CallStep::create([&] {
        scheduledIn = director()->getTotalFrames();
        ticker->schedule([&](float) { calledIn.push_back(director()->getTotalFrames()); }, 0.0f, "late");
    }));
    tick(3);
    // Zero would mean that the action never ran, and the frame numbers below would have nothing to
    // be compared with.
    ASSERT_NE(scheduledIn, 0u);
    // Of the three frames the first runs the action and the next two call the timer. Even with
    // interval 0 there is no call in the frame that scheduled it.
    EXPECT_EQ(calledIn, (std::vector<std::uint64_t>{scheduledIn + 1, scheduledIn + 2}));
}

}  // namespace
