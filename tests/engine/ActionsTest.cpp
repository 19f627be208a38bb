// Actions: timing, composites, eases, subclassing hooks and the runner's ownership.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ActionRunner.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/actions/Actions.h"
#include "support/EngineFixture.h"

namespace {

// Gives each test a running scene with one plain node to act on, plus a log that the note steps
// write to. The scene holds the node after addChild, so the raw pointers stay usable for as long
// as the node is in the scene.
class Actions : public EngineFixture {
protected:
    Scene* scene = nullptr;
    SceneNode* node = nullptr;
    std::vector<std::string> log;
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        node = SceneNode::create();
        scene->addChild(node);
    }
    CallStep* note(const std::string& text) {
        return CallStep::create([this, text] { log.push_back(text); });
    }
    // Logs the text with a frame number that tests can predict. The director has already counted
    // the current frame when actions run, so one is taken off: with a count of 40 before the first
    // tick, a note in that tick logs "@40".
    CallStep* noteFrame(const std::string& text) {
        return CallStep::create(
            [this, text] { log.push_back(text + "@" + std::to_string(director()->getTotalFrames() - 1)); });
    }
};

// Like a move-to-node action: it completes in its destructor, so the runner
// must destroy it as soon as it is finished or stopped.
class CompletesInDestructor : public ActionStep {
public:
    // Not owned; stays null in a clone, which then reports nothing.
    bool* completed = nullptr;
    // Counts calls of step, not time, so a test decides by its number of ticks when the action is
    // done.
    int stepsLeft = 3;
    ActionStep* clone() const override { return makeAutoreleased<CompletesInDestructor>(); }
    void step(float) override { --stepsLeft; }
    bool isDone() const override { return stepsLeft <= 0; }
    ~CompletesInDestructor() override {
        if (completed) *completed = true;
    }
};

// A move whose update calls the base and then its own hook.
class MoveWithHook : public MoveToStep {
public:
    std::vector<float> ts;
    static MoveWithHook* create(float d, const PointF& p) { return makeAutoreleased<MoveWithHook>(d, p); }
    // The base goes first, so the node has already moved when t is recorded. Dropping the base
    // call would leave the node where it was.
    void update(float t) override {
        MoveToStep::update(t);
        ts.push_back(t);
    }
};

class FrameRecorder : public SceneNode {
public:
    std::vector<std::string> frames;
    // Answers true without looking the name up, so the animation test needs no images. Repeated
    // names are kept, which lets the test see a frame that was set twice.
    bool setDisplayFrameName(const std::string& name) override {
        frames.push_back(name);
        return true;
    }
};

// ---------------------------------------------------------------- sequences

TEST_F(Actions, SequenceRunsInstantsAtTheirStartTimes) {
    // Frame 1 is the first step; 0.1 s is reached at frame 6 (6 x 16667 us).
    node->runAction(SequenceStep::create(
        {noteFrame("start"), DelayStep::create(0.1f), noteFrame("a"), DelayStep::create(0.1f), noteFrame("b")}));
    // Taken after runAction and before the first tick. The "start" entry then shows that runAction
    // itself runs nothing: the first step comes with the next frame.
    std::uint64_t base = director()->getTotalFrames();
    tick(20);
    // Turns the k-th tick from here into the number noteFrame logs. The second delay ends at 0.2
    // s, and 11 frames give 183337 us while 12 give 200004 us, hence rel(12).
    auto rel = [&](int k) { return std::to_string(base + k - 1); };
    EXPECT_EQ(log, (std::vector<std::string>{"start@" + rel(1), "a@" + rel(6), "b@" + rel(12)}));
}

TEST_F(Actions, OneLongFrameRunsTheRestOfAChainInOrder) {
    node->runAction(SequenceStep::create({MoveToStep::create(1.0f, PointF(50, 60)), note("moved"),
                                          ScaleToStep::create(1.0f, 2.0f), note("scaled"), DelayStep::create(1.0f),
                                          note("waited")}));
    tick(3);
    EXPECT_TRUE(log.empty());
    // The chain needs 3 s and has used about 0.05 s. This single frame must finish the move and
    // then hand what is left of its time to the scale and the last delay, running each note in its
    // place between them.
    director()->tick(10'000'000);
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "scaled", "waited"}));
    EXPECT_EQ(node->getPosition(), PointF(50, 60));
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, TimeLeftAfterOneStepStartsTheNext) {
    // 0.01-s steps inside 16.667-ms frames: one or two of them per frame.
    int calls = 0;
    // Fifty rounds of 10000 us need 500000 us, and 30 frames give 500010 us. If the time left over
    // at the end of a round were dropped, each frame would finish one round and the count would
    // stop at 30.
    node->runAction(RepeatStep::create(
        SequenceStep::create({DelayStep::create(0.01f), CallStep::create([&] { ++calls; })}), 50));
    tick(30);  // 0.50001 s
    EXPECT_EQ(calls, 50);
}

// ---------------------------------------------------------------- parallel, repeat, forever

TEST_F(Actions, ParallelLastsAsLongAsItsLongestAction) {
    ParallelStep* together = ParallelStep::create({MoveByStep::create(0.5f, PointF(30, 0)), DelayStep::create(1.0f)});
    // The duration is the larger of 500000 and 1000000 us, not their sum.
    EXPECT_EQ(together->getDurationMicros(), 1'000'000);
    node->runAction(SequenceStep::create({together, noteFrame("after")}));
    std::uint64_t base = director()->getTotalFrames();
    tick(30);
    EXPECT_EQ(node->getPositionX(), 30.0f);  // the short one is done at 0.5 s
    EXPECT_TRUE(log.empty());
    tick(30);
    // The note waits for the delay: 59 frames give 983353 us and 60 give 1000020 us, so it runs in
    // the sixtieth tick, which noteFrame logs as base + 59.
    EXPECT_EQ(log, (std::vector<std::string>{"after@" + std::to_string(base + 59)}));
}

TEST_F(Actions, ALongFrameIsCarriedThroughAParallelIntoTheNextAction) {
    node->runAction(SequenceStep::create({ParallelStep::create({MoveByStep::create(0.5f, PointF(30, 0)),
                                                                ScaleToStep::create(1.0f, 2.0f)}),
                                          MoveByStep::create(1.0f, PointF(0, 40)), note("done")}));
    tick();  // started; 16667 us used
    // The parallel takes 1000000 of the 1250000 us, so 250000 us pass to the second move: a
    // quarter of 40 is 10. Time left over must be measured from the longest child; measured from
    // the 0.5-s move it would give 30.
    director()->tick(1'233'333);  // 1.25 s in all: 0.25 s into the second move
    EXPECT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_NEAR(node->getPositionY(), 10.0f, 1e-3f);
    EXPECT_TRUE(log.empty());
    director()->tick(750'000);
    EXPECT_EQ(node->getPositionY(), 40.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

TEST_F(Actions, AForeverStoppedFromInsideItsRoundRunsNoMoreRounds) {
    int rounds = 0;
    ForeverStep* forever = ForeverStep::create(SequenceStep::create({DelayStep::create(0.1f), CallStep::create([&] {
        // Stops the forever while its own step is still on the call stack. The loop over rounds
        // has to notice this before it begins another one.
        if (++rounds == 2) node->stopActionByTag(9);
    })}));
    forever->setTag(9);
    node->runAction(forever);
    // Lets go of the autoreleased references, so the runner's hold is what keeps the action alive.
    // The stop inside the round then meets the hardest case, an action that nobody else holds.
    drain();
    // One frame of a whole second would hold ten rounds.
    director()->tick(1'000'000);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    tick(10);
    EXPECT_EQ(rounds, 2);
}

TEST_F(Actions, RepeatRestartsItsActionFromItsNewStartValues) {
    // A relative move has to read its start position anew in each round: 0 to 10, 10 to 20, 20 to
    // 30. With the first start kept, the node would end at 10.
    node->runAction(RepeatStep::create(MoveByStep::create(0.1f, PointF(10, 0)), 3));
    advance(1.0f);
    EXPECT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A counted repeat of a zero-time action may finish within one step because its count ends it. The
// forever below has no such end and is held to one round per frame.
TEST_F(Actions, RepeatOfAnInstantRunsEveryRoundInOneStep) {
    int calls = 0;
    node->runAction(RepeatStep::create(CallStep::create([&] { ++calls; }), 5));
    tick();
    EXPECT_EQ(calls, 5);
}

TEST_F(Actions, ForeverNeverEndsAndRunsAZeroTimeRoundOncePerFrame) {
    int slow = 0, fast = 0;
    node->runAction(ForeverStep::create(SequenceStep::create({DelayStep::create(0.1f), CallStep::create([&] { ++slow; })})));
    // A round that uses no time would never use up the frame, so running rounds until the time is
    // gone would loop without end. One round per frame gives 60 calls in 60 ticks.
    node->runAction(ForeverStep::create(CallStep::create([&] { ++fast; })));
    tick(60);  // 1.00002 s
    EXPECT_EQ(slow, 10);
    EXPECT_EQ(fast, 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST_F(Actions, SpeedScalesTimeAndCanChangeWhileRunning) {
    SpeedStep* fast = SpeedStep::create(MoveByStep::create(1.0f, PointF(60, 0)), 2.0f);
    fast->setTag(5);
    node->runAction(fast);
    tick(15);
    // Fifteen frames at double speed are 500010 us of the move, a hair past the half, hence the
    // tolerance.
    EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);
    // The cast relies on the tag being on the outer SpeedStep, so the lookup gives back the
    // wrapper and not the move inside it.
    static_cast<SpeedStep*>(node->getActionByTag(5))->setSpeed(3.0f);
    tick(10);  // 15 x 2 + 10 x 3 = 60 frames of time
    // Exact, because 60 frames of scaled time are 1000020 us and the move is held at its end value
    // once its second is over. A new speed applies to later time and does not rescale what has
    // passed.
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
}

// The sequence runs on one node while the wrapped move works on another. The note after it shows
// that the sequence still waits for the move and goes on.
TEST_F(Actions, TargetedStepMovesTheOtherNode) {
    SceneNode* other = SceneNode::create();
    scene->addChild(other);
    node->runAction(SequenceStep::create({TargetedStep::create(other, MoveToStep::create(0.1f, PointF(5, 5))), note("done")}));
    advance(0.2f);
    EXPECT_EQ(other->getPosition(), PointF(5, 5));
    EXPECT_EQ(node->getPosition(), PointF(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

// ---------------------------------------------------------------- intervals

TEST_F(Actions, RelativeActionsWorkFromTheStartValues) {
    // The start values are set before the actions run and are neither zero nor one, so an action
    // that ignored them would show: 10 + 5 and 10 - 5, 2 x 1.5, and 30 - 40. The angle stays at
    // -10 and is not wrapped to 350.
    node->setPosition(10, 10);
    node->setScale(2.0f);
    node->setRotation(30.0f);
    node->runAction(MoveByStep::create(0.5f, PointF(5, -5)));
    node->runAction(ScaleByStep::create(0.5f, 1.5f));
    node->runAction(RotateByStep::create(0.5f, -40.0f));
    advance(0.5f);
    EXPECT_EQ(node->getPosition(), PointF(15, 5));
    EXPECT_EQ(node->getScale(), 3.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), -10.0f);
}

TEST_F(Actions, FadesChangeTheNodesOwnOpacity) {
    SceneNode* parent = SceneNode::create();
    parent->setCascadeOpacityEnabled(true);
    // With cascading on, the parent's opacity dims what the child displays. A fade must write the
    // child's own value, or the parent's share would be applied twice.
    parent->setOpacity(128);
    SceneNode* child = SceneNode::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(FadeToStep::create(0.15f, 150));
    advance(0.15f);
    EXPECT_EQ(child->getOpacity(), 150);
    // Integer arithmetic: 19200 / 255 gives 75.
    EXPECT_EQ(child->getDisplayedOpacity(), 150 * 128 / 255);
    child->runAction(FadeOutStep::create(0.1f));
    advance(0.1f);
    EXPECT_EQ(child->getOpacity(), 0);
    child->runAction(FadeInStep::create(0.1f));
    advance(0.1f);
    EXPECT_EQ(child->getOpacity(), 255);
}

TEST_F(Actions, InstantsPlaceShowHideToggleAndRemove) {
    node->runAction(SequenceStep::create({PlaceStep::create(PointF(7, 8)), HideStep::create()}));
    // Both instants run in this one tick, since neither uses any time.
    tick();
    EXPECT_EQ(node->getPosition(), PointF(7, 8));
    EXPECT_FALSE(node->isVisible());
    node->runAction(ShowStep::create());
    tick();
    EXPECT_TRUE(node->isVisible());
    node->runAction(ToggleVisibilityStep::create());
    tick();
    EXPECT_FALSE(node->isVisible());
    node->runAction(RemoveSelfStep::create());
    tick();
    // Asks the scene, not the node: once removed, the node may no longer exist.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Actions, BlinkHidesOnceInEachBlinkAndRestoresTheStartVisibility) {
    node->runAction(BlinkStep::create(0.5f, 3));
    // Lengths of the hidden stretches, in frames.
    std::vector<int> hiddenRuns;
    // Starts as true so that a node hidden in the very first frame opens a new stretch. Hidden,
    // hidden, visible, hidden gives the lengths 2 and 1.
    bool wasVisible = true;
    for (int i = 0; i < 30; ++i) {
        tick();
        bool visible = node->isVisible();
        if (!visible) {
            if (wasVisible) hiddenRuns.push_back(0);
            ++hiddenRuns.back();
        }
        wasVisible = visible;
    }
    // Three blinks of 10 frames, each hidden for about its first half.
    ASSERT_EQ(hiddenRuns.size(), 3u);
    // The halves of a blink need not fall on frame borders, so a stretch may be a frame shorter or
    // longer than five.
    for (int run : hiddenRuns) {
        EXPECT_GE(run, 4);
        EXPECT_LE(run, 6);
    }
    EXPECT_TRUE(node->isVisible());
}

TEST_F(Actions, FrameAnimationShowsEachFrameForItsTimeAndLoops) {
    auto* spinner = makeAutoreleased<FrameRecorder>();
    scene->addChild(spinner);
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i) names.push_back("spinner_" + std::to_string(i) + ".png");
    FrameAnimationStep* turn = FrameAnimationStep::create(names, 0.1f);
    EXPECT_EQ(turn->getDurationMicros(), 1'200'000);
    spinner->runAction(ForeverStep::create(turn));
    tick(71);  // 1.18 s: the twelfth frame shows
    // Compares the whole list, so a frame must be set once when its time begins and not again in
    // every tick. At 71 ticks 1183357 us have passed, which lies in the twelfth 0.1-s slot.
    EXPECT_EQ(spinner->frames, names);
    // The 72nd tick reaches 1200024 us. The 24 us beyond the turn carry into the next one, so its
    // first frame shows in this same tick.
    tick();  // 1.2 s
    EXPECT_EQ(spinner->frames.back(), "spinner_1.png");  // the next turn began
}

TEST_F(Actions, SubclassedMoveCallsTheBaseUpdate) {
    MoveWithHook* move = MoveWithHook::create(0.1f, PointF(20, 0));
    node->runAction(move);
    // The runner lets go of the move when it finishes, so this reference keeps ts readable
    // afterwards. The release at the end pairs with it.
    move->retain();
    advance(0.1f);
    EXPECT_EQ(node->getPositionX(), 20.0f);
    ASSERT_EQ(move->ts.size(), 6u);
    // The last update gets exactly 1, although six frames add up to 100002 us: progress is held at
    // the end and does not run past it.
    EXPECT_EQ(move->ts.back(), 1.0f);
    move->release();
}

TEST_F(Actions, CloneGivesAnIndependentCopy) {
    SequenceStep* original = SequenceStep::create({MoveByStep::create(0.1f, PointF(10, 0)), note("one")});
    SceneNode* twin = SceneNode::create();
    scene->addChild(twin);
    node->runAction(original);
    // Cloned while the original is already running. The copy may run on another node at once,
    // which the original itself could not. The copied note still writes to the same log, hence two
    // entries.
    twin->runAction(original->clone());
    advance(0.1f);
    EXPECT_EQ(node->getPositionX(), 10.0f);
    EXPECT_EQ(twin->getPositionX(), 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"one", "one"}));
}

// ---------------------------------------------------------------- eases

struct EaseCase {
    // Becomes part of a test name, so it must be unique within the suite and hold only letters,
    // digits and underscores.
    const char* name;
    EaseStep::Curve curve;
    // May lie outside 0..1, since some curves overshoot. The two back curves mirror each other:
    // their halves, 1.0876975 and -0.0876975, add up to 1.
    float half;  // the value at t = 0.5
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const EaseCase& c, std::ostream* out) { *out << c.name; }

class EaseCurves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurves, ExactAtBothEnds) {
    const EaseCase& c = GetParam();
    // The ends are compared exactly because an eased action has to start and land on its exact
    // values. The middle only needs to be near.
    EXPECT_EQ(EaseStep::ease(c.curve, 0.0f), 0.0f);
    EXPECT_EQ(EaseStep::ease(c.curve, 1.0f), 1.0f);
    EXPECT_NEAR(EaseStep::ease(c.curve, 0.5f), c.half, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Eases, EaseCurves,
    ::testing::Values(EaseCase{"sine_out", EaseStep::Curve::SineOut, 0.70711f},
                      EaseCase{"elastic_out", EaseStep::Curve::ElasticOut, 1.015625f},
                      EaseCase{"bounce_in_out", EaseStep::Curve::BounceInOut, 0.5f},
                      EaseCase{"back_out", EaseStep::Curve::BackOut, 1.0876975f},
                      EaseCase{"back_in", EaseStep::Curve::BackIn, -0.0876975f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

TEST_F(Actions, EasedMoveOvershootsAndLandsExactly) {
    node->runAction(EaseStep::elasticOut(MoveToStep::create(1.0f, PointF(100, 0))));
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        tick();
        // The curve passes 1 on its way; at half time it is 1.015625, which puts the node near
        // 101.6. The last frame brings t to 1 and the node back to exactly 100.
        highest = std::max(highest, node->getPositionX());
    }
    EXPECT_GT(highest, 100.0f);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

// ---------------------------------------------------------------- the runner

TEST_F(Actions, StoppedActionIsDestroyedAtOnce) {
    bool completed = false;
    auto* action = makeAutoreleased<CompletesInDestructor>();
    action->completed = &completed;
    node->runAction(action);
    // Without this drain the autorelease pool would still hold the action, and stopping it could
    // not destroy it.
    drain();
    tick();
    node->stopAction(action);
    // From here on the action pointer is dangling, so the test reads the flag, which outlives it.
    EXPECT_TRUE(completed);
}

TEST_F(Actions, FinishedActionIsDestroyedInTheFrameItFinishes) {
    bool completed = false;
    auto* action = makeAutoreleased<CompletesInDestructor>();
    action->completed = &completed;
    node->runAction(action);
    drain();
    // Two of the three steps leave one to go, so the action must still be alive.
    tick(2);
    EXPECT_FALSE(completed);
    tick();  // the third step finishes it
    EXPECT_TRUE(completed);
}

TEST_F(Actions, StopAllActionsAndCleanupDestroyAtOnce) {
    bool first = false, second = false;
    auto* a = makeAutoreleased<CompletesInDestructor>();
    auto* b = makeAutoreleased<CompletesInDestructor>();
    a->completed = &first;
    b->completed = &second;
    node->runAction(a);
    SceneNode* other = SceneNode::create();
    scene->addChild(other);
    other->runAction(b);
    drain();
    // Reaches the actions of this node; the one on the other node goes through the removal below.
    node->stopAllActions();
    EXPECT_TRUE(first);
    other->removeFromParent();  // cleanup
    EXPECT_TRUE(second);
}

// Runs a follow-up action on its node from its destructor, the way a
// completion does.
class StartsAnotherInDestructor : public CompletesInDestructor {
public:
    // Not owned. The destructor uses it unchecked, so it must be set, and the node must outlive
    // the action.
    SceneNode* node = nullptr;
    ~StartsAnotherInDestructor() override { node->runAction(MoveByStep::create(1.0f, PointF(10, 0))); }
};

// Tells when it is destroyed.
class WatchedNode : public SceneNode {
public:
    // Must be set before the node goes: the destructor writes through it unchecked.
    bool* destroyed = nullptr;
    ~WatchedNode() override { *destroyed = true; }
};

TEST_F(Actions, AnActionStartedByACompletionDuringCleanupGoesWithTheRemovedNode) {
    bool nodeDestroyed = false;
    auto* leaving = makeAutoreleased<WatchedNode>();
    leaving->destroyed = &nodeDestroyed;
    scene->addChild(leaving);
    auto* action = makeAutoreleased<StartsAnotherInDestructor>();
    // Far more steps than the test ticks, so the action cannot finish by itself and ends through
    // the removal.
    action->stepsLeft = 1000;
    action->node = leaving;
    leaving->runAction(action);
    drain();
    tick();
    leaving->removeFromParent();  // cleanup stops the action: its destructor runs another
    // Stopping one action adds another while the node is being cleaned up. The cleanup has to
    // catch that one too, or the runner would go on moving a node that has left the scene.
    EXPECT_EQ(director()->getActionRunner()->getRunningActionCount(), 0u);
    tick();  // the new move is autoreleased: the frame's drain lets it go
    EXPECT_TRUE(nodeDestroyed);
}

struct RunTwiceCase {
    const char* name;
    bool onAnotherNode;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// its type.
void PrintTo(const RunTwiceCase& c, std::ostream* out) { *out << c.name; }

class RunningARunningAction : public EngineFixtureWithParam<RunTwiceCase> {};

TEST_P(RunningARunningAction, IsAProgrammingError) {
    Scene* scene = runScene();
    SceneNode* first = SceneNode::create();
    SceneNode* second = SceneNode::create();
    scene->addChild(first);
    scene->addChild(second);
    ActionStep* move = MoveByStep::create(1.0f, PointF(60, 0));
    first->runAction(move);
    SceneNode* again = GetParam().onAnotherNode ? second : first;
    // The statement runs in a child process, so in this process the move stays running on the
    // first node alone. The pattern is matched against what the child writes to its error output.
    EXPECT_DEATH(again->runAction(move), "already running");
}

INSTANTIATE_TEST_SUITE_P(Runner, RunningARunningAction,
                         ::testing::Values(RunTwiceCase{"same_node", false}, RunTwiceCase{"another_node", true}),
                         [](const ::testing::TestParamInfo<RunTwiceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Actions, AFinishedOrStoppedActionMayBeRunAgain) {
    ActionStep* move = MoveByStep::create(0.1f, PointF(10, 0));
    // Holds the action across its runs. When the first run ends the runner releases it, and
    // without this reference the next runAction could get a destroyed object.
    RefPtr<ActionStep> keep(move);
    node->runAction(move);
    advance(0.1f);
    node->runAction(move);  // finished: free to run again
    // Stopped before any tick, so this run moves nothing: the two full runs give 10 + 10.
    node->stopAction(move);
    node->runAction(move);
    advance(0.1f);
    EXPECT_EQ(node->getPositionX(), 20.0f);
}

TEST_F(Actions, TagLookupsCompareTagsPlainly) {
    ActionStep* untagged = node->runAction(DelayStep::create(1.0f));
    ActionStep* tagged = DelayStep::create(1.0f);
    tagged->setTag(3);
    node->runAction(tagged);
    // An action that was never given a tag carries -1, and -1 is looked up like any other number.
    EXPECT_EQ(node->getActionByTag(-1), untagged);
    EXPECT_EQ(node->getActionByTag(3), tagged);
    node->stopActionByTag(-1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(-1), nullptr);
}

TEST_F(Actions, ActionStoppingItsOwnNodeMidSequenceEndsCleanly) {
    node->runAction(SequenceStep::create(
        {note("a"), CallStep::create([this] { node->stopAllActions(); }), note("never")}));
    tick(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

}  // namespace
