// The frame: hand-off, actions/updates/timers, scene change, draw, drain.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineThread.h"
#include "engine/NotificationHub.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Scheduler.h"
#include "engine/TouchListener.h"
#include "engine/WriteBatch.h"
#include "engine/EventDispatcher.h"
#include "engine/actions/Actions.h"
#include "support/EngineFixture.h"

namespace {

// Starts the engine through the base fixture and then runs a scene, so a test begins with a scene
// to hang its nodes and actions on. The base SetUp has to come first.
class FrameModel : public EngineFixture {
protected:
    Scene* scene = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
    }
};

// Counts how many times a member timer fired.
class TickCounter : public SceneNode {
public:
    int calls = 0;
    // Shared by onTimer() and update(), so the size is a clear count only for a node that uses one
    // of the two.
    std::vector<float> dts;
    void onTimer(float dt) {
        ++calls;
        dts.push_back(dt);
    }
    // Leaves calls alone: updates are counted by the size of dts, timer firings by calls.
    void update(float dt) override { dts.push_back(dt); }
};

// A timer, an update and an action on the scene, to see which of them a frame steps.
struct SteppedNodes {
    // Read timed through calls, updated through the size of dts and mover through its x position.
    TickCounter* timed;
    TickCounter* updated;
    SceneNode* mover;
};

// An interval of 0 makes the timer fire in every stepped frame. The move covers 60 units in one
// second, so a frame of 0.016667 s shifts the mover by about one unit and a single step is easy to
// see.
SteppedNodes addSteppedNodes(Scene* scene) {
    auto* timed = makeAutoreleased<TickCounter>();
    auto* updated = makeAutoreleased<TickCounter>();
    scene->addChild(timed);
    scene->addChild(updated);
    timed->schedule(selector_float(TickCounter::onTimer), 0.0f);
    updated->scheduleUpdate();
    auto* mover = SceneNode::create();
    scene->addChild(mover);
    mover->runAction(MoveByStep::create(1.0f, PointF(60.0f, 0.0f)));
    return {timed, updated, mover};
}

TEST_F(FrameModel, ZeroSecondDelayedCallRunsInTheNextFrameNeverAtOnce) {
    int calls = 0;
    scene->runAction(SequenceStep::create({DelayStep::create(0.0f), CallStep::create([&] { ++calls; })}));
    EXPECT_EQ(calls, 0);
    tick();
    EXPECT_EQ(calls, 1);
    // More frames show that the call ran once and was not repeated.
    tick(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameModel, ZeroSecondDelayedCallMadeInsideAFrameRunsInTheFrameAfter) {
    std::vector<std::uint64_t> frames;
    scene->runAction(CallStep::create([&] {
        frames.push_back(director()->getTotalFrames());
        // Started while the frame's actions are being stepped. The new sequence must not join that
        // same pass, or both entries would hold the same frame number.
        scene->runAction(SequenceStep::create(
            {DelayStep::create(0.0f), CallStep::create([&] { frames.push_back(director()->getTotalFrames()); })}));
    }));
    tick(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(FrameModel, OnceTimerOfZeroSecondsRunsNextFrame) {
    auto* node = makeAutoreleased<TickCounter>();
    scene->addChild(node);
    node->scheduleOnce(selector_float(TickCounter::onTimer), 0.0f);
    EXPECT_EQ(node->calls, 0);
    tick();
    EXPECT_EQ(node->calls, 1);
    tick(3);
    EXPECT_EQ(node->calls, 1);
}

TEST_F(FrameModel, WorkerThreadPostArrivesInTheNextFrame) {
    NotificationHub* hub = NotificationHub::getInstance();
    hub->setRecording(true);
    std::atomic<bool> posted{false};
    std::thread worker([&] {
        EngineThread::post([] { NotificationHub::getInstance()->post("kStudentUpdated"); });
        posted = true;
    });
    // Joining first makes sure the task is queued, so the empty record below means "waiting for a
    // frame" and not "not posted yet".
    worker.join();
    ASSERT_TRUE(posted);
    EXPECT_TRUE(hub->recordedPosts().empty());  // nothing before a frame runs
    tick();
    ASSERT_EQ(hub->recordedPosts().size(), 1u);
    EXPECT_EQ(hub->recordedPosts()[0].name, "kStudentUpdated");
}

TEST_F(FrameModel, TaskPostedByATaskWaitsForTheNextFrame) {
    std::vector<std::uint64_t> frames;
    EngineThread::post([&] {
        frames.push_back(director()->getTotalFrames());
        // The hand-off runs the tasks that were waiting when it began. One that is posted
        // meanwhile goes to the next frame, so a task that keeps posting itself cannot hold up a
        // frame for ever.
        EngineThread::post([&] { frames.push_back(director()->getTotalFrames()); });
    });
    tick();
    ASSERT_EQ(frames.size(), 1u);
    tick();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(FrameModel, ActionRunFromAHandOffTaskFirstStepsInTheNextFrame) {
    int calls = 0;
    // The hand-off comes before the actions of its frame, yet an action started there is not
    // stepped until the frame after. Hence calls is still 0 after the first tick.
    EngineThread::post([&] { scene->runAction(CallStep::create([&] { ++calls; })); });
    tick();
    EXPECT_EQ(calls, 0);
    tick();
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameModel, HandOffRunsBeforeTheFramesActions) {
    auto* mover = SceneNode::create();
    scene->addChild(mover);
    mover->runAction(MoveByStep::create(1.0f, PointF(60.0f, 0.0f)));
    // The pause has to take effect in the frame that runs the task. If actions were stepped first,
    // the mover would already stand at about 1.
    EngineThread::post([this] { director()->pause(); });  // e.g. a pop-up pausing the board
    tick();
    EXPECT_EQ(mover->getPositionX(), 0.0f);
}

TEST_F(FrameModel, SixtyFramesMakeAtLeastOneSecond) {
    // Lets time pass before the timer exists, so it must count from its own start and not from the
    // engine's.
    tick(59);
    auto* node = makeAutoreleased<TickCounter>();
    scene->addChild(node);
    node->schedule(selector_float(TickCounter::onTimer), 1.0f);
    // A frame is 16667 microseconds: 59 of them make 983353, just short of a second, and 60 make
    // 1000020. With 16666 the sum would be 999960 and the timer would need a 61st frame.
    tick(59);
    EXPECT_EQ(node->calls, 0);
    tick();
    ASSERT_EQ(node->calls, 1);
    EXPECT_GE(node->dts[0], 1.0f);
    EXPECT_EQ(static_cast<int>(node->dts[0]), 1);  // a count-down that truncates sees 1
}

TEST_F(FrameModel, OneSecondActionRunBeforeFrameKFinishesInFrameKPlus59) {
    auto* node = SceneNode::create();
    scene->addChild(node);
    node->runAction(MoveToStep::create(1.0f, PointF(100.0f, 0.0f)));
    tick();  // the first step adds this frame's time
    EXPECT_NEAR(node->getPositionX(), 100.0f * 16667.0f / 1e6f, 1e-3f);
    // After 59 steps the node is at about 98.33. The 60th passes the one-second mark, so the
    // position is set to exactly 100 and the action is removed.
    tick(58);
    EXPECT_LT(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    tick();
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(FrameModel, UpdatesGetTheFrameTimeInSeconds) {
    auto* node = makeAutoreleased<TickCounter>();
    scene->addChild(node);
    node->scheduleUpdate();
    tick(2);
    ASSERT_EQ(node->dts.size(), 2u);
    EXPECT_FLOAT_EQ(node->dts[0], 0.016667f);
}

TEST_F(FrameModel, PausedDirectorFreezesActionsTimersAndUpdatesButDeliversTouches) {
    auto [timed, updated, mover] = addSteppedNodes(scene);
    int touches = 0;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*, InputEvent*) { ++touches; return true; };
    director()->getEventDispatcher()->addListener(listener, 30);
    int handOffs = 0;

    director()->pause();
    // Posted while paused, to show that the pause stops the stepping but not the hand-off.
    EngineThread::post([&] { ++handOffs; });
    tick(10);
    EXPECT_EQ(timed->calls, 0);
    EXPECT_TRUE(updated->dts.empty());
    EXPECT_EQ(mover->getPositionX(), 0.0f);
    EXPECT_EQ(handOffs, 1);  // the hand-off runs paused or not
    tap(PointF(10.0f, 10.0f));
    EXPECT_EQ(touches, 1);

    director()->resume();
    // Ten paused frames have gone by. Had their time been kept, the timer would now report 11
    // times 0.016667, about 0.183.
    tick();
    EXPECT_EQ(timed->calls, 1);
    EXPECT_EQ(updated->dts.size(), 1u);
    EXPECT_GT(mover->getPositionX(), 0.0f);
    // Paused frames do not count towards the timer either.
    EXPECT_FLOAT_EQ(timed->dts[0], 0.016667f);
}

TEST_F(FrameModel, PausedDirectorStillChangesScenes) {
    director()->pause();
    Scene* next = Scene::create();
    // This only makes the scene pending; the switch itself happens inside the next frame.
    director()->replaceScene(next);
    tick();
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
}

// The app in the background stops the loop, yet its frames still take the
// hand-off (the return to the foreground comes that way); nothing else runs,
// and the frames count neither as frames nor as time.
TEST_F(FrameModel, AStoppedLoopRunsTheHandOffAndStepsNothingElse) {
    auto [timed, updated, mover] = addSteppedNodes(scene);
    // One normal frame first, so that the values saved below are those of a game that is moving
    // and has been drawn.
    tick();
    const int timerCalls = timed->calls;
    const std::size_t updates = updated->dts.size();
    const float moved = mover->getPositionX();
    const std::size_t drawn = director()->getDrawnNodeCount();

    director()->stopAnimation();
    const std::uint64_t frames = director()->getTotalFrames();
    const std::int64_t micros = director()->getTotalTimeMicros();
    int handOffs = 0;
    Scene* next = Scene::create();
    std::thread worker([&] {
        EngineThread::post([&] {
            // Besides counting, the task changes two things a full frame would reveal: the extra
            // child would raise the drawn-node count, and the pushed scene would become the
            // running one.
            ++handOffs;
            scene->addChild(SceneNode::create());  // drawn by the next draw pass
            director()->pushScene(next);
        });
    });
    worker.join();
    tick(3);
    ASSERT_EQ(handOffs, 1);
    EXPECT_EQ(timed->calls, timerCalls);
    EXPECT_EQ(updated->dts.size(), updates);
    EXPECT_EQ(mover->getPositionX(), moved);
    EXPECT_EQ(director()->getDrawnNodeCount(), drawn) << "no draw pass";
    EXPECT_EQ(director()->getRunningScene(), scene) << "no scene change";
    // Three frames have run, but stopped frames leave the totals as they were.
    EXPECT_EQ(director()->getTotalFrames(), frames);
    EXPECT_EQ(director()->getTotalTimeMicros(), micros);

    // A task posted in the background may start the loop again; the frame
    // after it steps the game, with one frame's time.
    std::thread resume([this] { EngineThread::post([this] { director()->startAnimation(); }); });
    resume.join();
    // The hand-off of this frame restarts the loop, but whether to step was settled when the frame
    // began, so this one still does no more than the hand-off.
    tick();
    ASSERT_TRUE(director()->isAnimating());
    EXPECT_EQ(timed->calls, timerCalls) << "the frame began with the loop stopped";
    // Takes back the scene pushed in the background before a full frame can switch to it. The next
    // frame then steps and draws the original scene, whose one added child accounts for drawn + 1.
    director()->popScene();
    tick();
    EXPECT_EQ(timed->calls, timerCalls + 1);
    // Several stopped frames came before, but the timer sees the time of one frame only.
    EXPECT_FLOAT_EQ(timed->dts.back(), 0.016667f);
    EXPECT_EQ(updated->dts.size(), updates + 1);
    EXPECT_GT(mover->getPositionX(), moved);
    EXPECT_EQ(director()->getDrawnNodeCount(), drawn + 1);
    EXPECT_EQ(director()->getTotalFrames(), frames + 1);
}

// What the hand-off of a frame with the loop stopped writes is durable when
// the frame returns, and what it autoreleases is gone.
TEST_F(FrameModel, AStoppedLoopsFrameEndsItsWritesAndDrainsThePool) {
    // Joins the frame's write batch and counts how often it is ended. The batch is given a pointer
    // to it, so it has to live until the frame is over.
    struct Store : WriteBatch::Member {
        int ends = 0;
        void endBatch() override { ++ends; }
    } store;
    director()->stopAnimation();
    const long live = RefCounted::liveObjectCount();
    long liveInTheTask = 0;
    EngineThread::post([&] {
        ASSERT_TRUE(WriteBatch::isOpen()) << "the frame's batch";
        WriteBatch::join(&store);
        // Nobody retains this node, so the release pool alone keeps it alive. It is counted inside
        // the task and must be gone once the frame has drained the pool.
        SceneNode::create();
        liveInTheTask = RefCounted::liveObjectCount();
    });
    tick();
    // Exactly one end: the frame closes the batch it opened, and the member is told once.
    EXPECT_EQ(store.ends, 1);
    EXPECT_FALSE(WriteBatch::isOpen());
    EXPECT_EQ(liveInTheTask, live + 1);
    EXPECT_EQ(RefCounted::liveObjectCount(), live);
}

TEST_F(FrameModel, FrameDrainsTheReleasePool) {
    long before = RefCounted::liveObjectCount();
    // The new node is held by the release pool only, so it lives until the frame drains the pool
    // at its end.
    SceneNode::create();
    EXPECT_EQ(RefCounted::liveObjectCount(), before + 1);
    tick();
    EXPECT_EQ(RefCounted::liveObjectCount(), before);
}

TEST_F(FrameModel, DrawPassSkipsInvisibleSubtrees) {
    auto* shown = SceneNode::create();
    auto* hidden = SceneNode::create();
    // This child is itself visible; it goes undrawn because the pass does not descend into a
    // hidden parent.
    hidden->addChild(SceneNode::create());
    hidden->setVisible(false);
    scene->addChild(shown);
    scene->addChild(hidden);
    tick();
    EXPECT_EQ(director()->getDrawnNodeCount(), 2u);  // the scene and `shown`
}

// Uses no fixture, since FrameModel would already have run a scene. The engine is therefore reset
// by hand at both ends.
TEST(FrameModelStart, RunningSceneIsNullUntilTheFirstFrame) {
    EngineFixture::resetEngine();
    SceneDirector* director = SceneDirector::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // The scene is on the stack and pending but not yet running, so code that asks for the running
    // scene before the first frame must expect null.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getStackDepth(), 1u);
    EXPECT_EQ(director->getPendingScene(), scene);
    // The first pass of the loop makes the pending scene the running one and clears the pending
    // slot.
    director->mainLoop();
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());
    EXPECT_EQ(director->getPendingScene(), nullptr);
    EngineFixture::resetEngine();
}

}  // namespace
