// Whatever a piece of a frame's work lets escape is logged with one line
// naming that work, and the frame goes on: the rest of its work, its draw
// pass and the next frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AndroidLog.h"
#include "engine/CustomEventListener.h"
#include "engine/EngineThread.h"
#include "engine/EventDispatcher.h"
#include "engine/FrameGuard.h"
#include "engine/TypeNames.h"
#include "engine/KeyListener.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/TouchListener.h"
#include "engine/actions/CallStep.h"
#include "engine/actions/ForeverStep.h"
#include "support/EngineFixture.h"

namespace {

// Counts the frames whose draw pass reached it: the end of each frame.
class DrawWitness : public SceneNode {
public:
    // Must be set before the node's first draw, because draw() dereferences it without a check.
    // The fixture points it at its own counter, so the count carries on when the witness moves to
    // another scene.
    int* draws = nullptr;
    void draw() override { ++*draws; }
};

class UpdatingNode : public SceneNode {
public:
    std::function<void()> work;
    // Reached only after scheduleUpdate(). `work` has to be assigned first, since calling an empty
    // std::function throws std::bad_function_call, which would be logged in place of the expected
    // error.
    void update(float) override { work(); }
};

class EnteringScene : public Scene {
public:
    std::function<void()> work;
    void onEnter() override {
        // The base entry comes first, so the scene has finished its own entering by the time
        // `work` throws. In the other order the exception would skip it.
        Scene::onEnter();
        work();
    }
};

class DrawingNode : public SceneNode {
public:
    std::function<void()> work;
    void draw() override { work(); }
};

// Moves the witness into `scene` and has the director show it from the next frame.
void showWithWitness(Scene* scene, SceneNode* witness) {
    // Holds a reference across the move: between removeFromParent() and addChild() no parent owns
    // the witness, and it could be freed there.
    RefPtr<SceneNode> keep(witness);
    witness->removeFromParent();
    scene->addChild(witness);
    SceneDirector::getInstance()->replaceScene(scene);
}

// Takes the stage, then in its next frame hands it (and `witness`) to a
// plain scene; its exit (or, with `inCleanup`, its cleanup) does the work.
class ExitingScene : public Scene {
public:
    std::function<void()> work;
    // Not owned. The witness is a child of this scene until the posted task moves it to the next
    // one.
    SceneNode* witness = nullptr;
    // Read when the scene leaves, so it must be set before then.
    bool inCleanup = false;
    void onEnter() override {
        Scene::onEnter();
        // Posted rather than called, so the director is not asked for another scene while it is
        // still entering this one. The task captures `this`, so the scene has to stay alive until
        // the task has run.
        EngineThread::post([this] { showWithWitness(Scene::create(), witness); });
    }
    void onExit() override {
        // As with entering, the base part is complete before `work` can throw.
        Scene::onExit();
        // This test and the opposite one in cleanup() let exactly one of the two call `work`,
        // which keeps the count at 1 for both the exit row and the cleanup row.
        if (!inCleanup) work();
    }
    void cleanup() override {
        Scene::cleanup();
        if (inCleanup) work();
    }
};

// Selects the input that fire() sends once the work is installed. None is for work that the frames
// run by themselves, such as timers, tasks and scene changes.
enum class Trigger { None, Tap, Drag, BackKey, CustomEvent };

// One row of the table. A test calls `install`, fires `trigger`, runs three frames and then
// compares the log with `logged` and the counter with `calls`.
struct ThrowingWork {
    const char* name;
    // Hands `work` (which throws on its first call) to the engine; `node`
    // and `witness` are in the running scene.
    std::function<void(SceneNode* node, SceneNode* witness, const std::function<void()>& work)> install;
    Trigger trigger;
    // Searched for as a substring, so a row may stop at an opening bracket and leave the text
    // after it unchecked.
    const char* logged;  // what the line names
    // It is 3 for work repeated in each frame, 2 where a second listener, task or move follows the
    // one that threw, and 1 for work that happens once or is taken off after throwing.
    int calls;           // calls of `work` after three frames
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ThrowingWork& c, std::ostream* out) { *out << c.name; }

// Starts each test with a running scene that holds a node for the work and a witness for the draw
// passes. The tests check frames through `draws`, calls through `calls` and the log through
// guardLines().
class FrameWorkThatThrows : public EngineFixtureWithParam<ThrowingWork> {
protected:
    void SetUp() override {
        EngineFixtureWithParam::SetUp();
        // Cleared after the base set-up, so that lines logged while the engine started cannot
        // upset the exact line counts in the tests.
        AndroidLog::clear();
        Scene* scene = runScene();
        node = SceneNode::create();
        // The timer and action rows expect this name in their log line.
        node->setName("Thrower");
        node->setContentSize(SizeF(kWinWidth, kWinHeight));
        scene->addChild(node);
        witness = makeAutoreleased<DrawWitness>();
        // Set before the witness joins the scene, so no draw can meet the null pointer.
        witness->draws = &draws;
        scene->addChild(witness);
    }

    // Picks out the guard's own error lines, in the order they were logged. The tests rely on that
    // order: the line about the work is at index 0 and the one about the listener at index 1.
    std::vector<std::string> guardLines() const {
        std::vector<std::string> found;
        for (const AndroidLog::Line& line : AndroidLog::lines()) {
            if (line.tag == FrameGuard::kLogTag && line.priority == AndroidLog::ERROR) found.push_back(line.text);
        }
        return found;
    }

    // Sends the input for one row. Trigger::None matches none of the conditions, so nothing is
    // sent.
    void fire(Trigger trigger) {
        if (trigger == Trigger::Tap) tap(PointF(100, 100));
        if (trigger == Trigger::Drag) {
            // One finger goes down, moves twice and lifts. The two moves give the watcher row its
            // 2 calls: the first throws and the second shows that the watcher is asked again.
            touchBegan(0, PointF(100, 100));
            touchMoved(0, PointF(100, 150));
            touchMoved(0, PointF(100, 200));
            touchEnded(0, PointF(100, 200));
        }
        if (trigger == Trigger::BackKey) keyReleased(KeyListener::kKeyBack);
        if (trigger == Trigger::CustomEvent) SceneDirector::getInstance()->getEventDispatcher()->dispatchCustomEvent("ping");
    }

    SceneNode* node = nullptr;
    DrawWitness* witness = nullptr;
    // Written by the witness through its pointer, and compared by difference in the tests, never
    // as an absolute number.
    int draws = 0;
    // Includes the call that threw, because the work increments it before throwing.
    int calls = 0;
};

// Runs each row with no listener on the guard, so the single line about the work is all the guard
// may log.
TEST_P(FrameWorkThatThrows, IsLoggedOnceAndTheFramesGoOn) {
    const ThrowingWork& c = GetParam();
    const std::function<void()> work = [this] {
        // The increment comes before the throw, so the first call counts too. Later calls return
        // normally, which is why a timer that runs three times still leaves just one line.
        if (++calls == 1) throw std::runtime_error("boom");
    };
    c.install(node, witness, work);
    fire(c.trigger);
    // Taken after the trigger, so draws made up to this point do not count towards the three
    // frames.
    const int drawsBefore = draws;

    // The first frame is run and checked alone. Had it lost its draw pass, a total taken after
    // three frames would not tell which one was missing. Starting from 0 draws, the counter reads
    // 1 here and 3 after the next two ticks.
    tick();
    EXPECT_EQ(draws, drawsBefore + 1) << "the frame that met the exception drew its scene";
    tick(2);
    EXPECT_EQ(draws, drawsBefore + 3);
    EXPECT_EQ(calls, c.calls);
    const std::vector<std::string> lines = guardLines();
    // ASSERT rather than EXPECT, because the lines below index the vector and must not run when it
    // is empty.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(" threw std::runtime_error: boom; the frame goes on"), std::string::npos) << lines[0];
}

// The listener is called inside the catch block, so it can look at what was
// thrown; what it throws in turn is logged and the frames still go on.
TEST_P(FrameWorkThatThrows, TheListenerHearsEachOneAndMayThrowItself) {
    const ThrowingWork& c = GetParam();
    std::vector<std::string> heard;
    FrameGuard::setListener([&heard] {
        try {
            // A bare throw rethrows the exception being handled. It depends on the guard calling
            // the listener from within its catch block; with no exception in flight it would end
            // the process through std::terminate.
            throw;
        } catch (const std::runtime_error& error) {
            heard.push_back(error.what());
        }
        // Thrown after the message was recorded, so `heard` shows that the listener ran even
        // though it fails each time.
        throw std::logic_error("the listener failed");
    });
    const std::function<void()> work = [this] {
        if (++calls == 1) throw std::runtime_error("boom");
    };
    c.install(node, witness, work);
    fire(c.trigger);
    const int drawsBefore = draws;
    tick(3);
    // The listener refers to the local `heard`, so it is removed before the test can return, and
    // ahead of the ASSERT below that may return early.
    FrameGuard::setListener(nullptr);
    EXPECT_EQ(draws, drawsBefore + 3);
    EXPECT_EQ(calls, c.calls);
    // One entry only: the work throws once, and the listener's own std::logic_error is not handed
    // back to it.
    EXPECT_EQ(heard, std::vector<std::string>{"boom"});
    const std::vector<std::string> lines = guardLines();
    // The work's line is followed by the listener's, so two lines come from a single exception in
    // the work.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("the listener of "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(" threw too; the frame goes on"), std::string::npos) << lines[1];
}

// Each of the 12 rows runs through both tests, which makes 24. The last argument turns the row's
// name into the test's name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Work, FrameWorkThatThrows,
    ::testing::Values(
        // The timer stays: it runs again in the next frames.
        ThrowingWork{"TimerCallback",
                     [](SceneNode* node, SceneNode*, const std::function<void()>& work) {
                         // With an interval of 0 the timer fires in each frame: the first call
                         // throws and the next two return, giving 3. The key "countdown" is what
                         // the log line quotes.
                         node->schedule([work](float) { work(); }, 0.0f, "countdown");
                     },
                     Trigger::None, "the timer \"countdown\" on SceneNode name=\"Thrower\"", 3},
        ThrowingWork{"Update",
                     [](SceneNode* node, SceneNode*, const std::function<void()>& work) {
                         auto* updating = makeAutoreleased<UpdatingNode>();
                         updating->setName("Updating");
                         updating->work = work;
                         node->addChild(updating);
                         // Without this the node's update() is never called. `work` is already in
                         // place by now.
                         updating->scheduleUpdate();
                     },
                     Trigger::None, "the update on (anonymous namespace)::UpdatingNode name=\"Updating\"", 3},
        // An action whose step threw is taken off: it would repeat its work.
        ThrowingWork{"Action",
                     [](SceneNode* node, SceneNode*, const std::function<void()>& work) {
                         // The expected line names the outer ForeverStep, the action that was run
                         // on the node, and not the CallStep inside it that threw.
                         node->runAction(ForeverStep::create(CallStep::create(work)));
                     },
                     Trigger::None, "the action ForeverStep on SceneNode name=\"Thrower\"", 1},
        // The next listener still hears the touch.
        ThrowingWork{"TouchListener",
                     [](SceneNode* node, SceneNode*, const std::function<void()>& work) {
                         // Both listeners share one node and one `work`. The first to hear the tap
                         // throws, so the second call can only come from the other one. It returns
                         // false, leaving the touch unclaimed.
                         for (int i = 0; i < 2; ++i) {
                             TouchListener* listener = TouchListener::create();
                             listener->onTouchBegan = [work](Touch*, InputEvent*) {
                                 work();
                                 return false;
                             };
                             SceneDirector::getInstance()->getEventDispatcher()->addListenerForNode(listener, node);
                         }
                     },
                     Trigger::Tap, "the touch-began listener (", 2},
        // The touch goes on to its claimer, and the next move asks again.
        ThrowingWork{"TouchWatcher",
                     [](SceneNode* node, SceneNode*, const std::function<void()>& work) {
                         SceneNode* child = SceneNode::create();
                         node->addChild(child);
                         TouchListener* claimer = TouchListener::create();
                         // Claims the touch on the child, so that the moves which follow belong to
                         // a descendant of `node` and the watcher there is asked about them.
                         claimer->onTouchBegan = [](Touch*, InputEvent*) { return true; };
                         TouchListener* watcher = TouchListener::create();
                         watcher->onTouchMovedOverDescendant = [work](Touch*, InputEvent*) {
                             work();
                             return false;
                         };
                         EventDispatcher* dispatcher = SceneDirector::getInstance()->getEventDispatcher();
                         dispatcher->addListenerForNode(claimer, child);
                         dispatcher->addListenerForNode(watcher, node);
                     },
                     Trigger::Drag, "the touch-moved-over-descendant listener (", 2},
        ThrowingWork{"KeyListener",
                     [](SceneNode*, SceneNode*, const std::function<void()>& work) {
                         // The work throws on its first call and the expected line names priority
                         // 1, so this row also pins that the lower number hears the key first.
                         for (int priority : {1, 2}) {
                             KeyListener* listener = KeyListener::create();
                             listener->onKeyReleased = [work](int, InputEvent*) { work(); };
                             SceneDirector::getInstance()->getEventDispatcher()->addListener(listener, priority);
                         }
                     },
                     Trigger::BackKey, "the key-released listener of fixed priority 1 (", 2},
        // The tasks queued after it still run in that frame.
        ThrowingWork{"HandOffTask",
                     [](SceneNode*, SceneNode*, const std::function<void()>& work) {
                         // The same work is queued twice. The first run throws, and the second one
                         // brings the count to 2.
                         EngineThread::post(work);
                         EngineThread::post(work);
                     },
                     Trigger::None, "the hand-off task ", 2},
        // The new scene still takes the stage.
        ThrowingWork{"SceneEntry",
                     [](SceneNode*, SceneNode* witness, const std::function<void()>& work) {
                         auto* scene = makeAutoreleased<EnteringScene>();
                         scene->setName("Entering");
                         scene->work = work;
                         // The witness moves along with the switch, so draws are still counted in
                         // the scene that takes over.
                         showWithWitness(scene, witness);
                     },
                     Trigger::None, "the entry of the scene on (anonymous namespace)::EnteringScene name=\"Entering\"", 1},
        // The old scene still leaves the stage and the next one takes it.
        ThrowingWork{"SceneExit",
                     [](SceneNode*, SceneNode* witness, const std::function<void()>& work) {
                         auto* scene = makeAutoreleased<ExitingScene>();
                         scene->setName("Exiting");
                         scene->work = work;
                         scene->witness = witness;
                         // Two switches follow from this call: the director shows this scene,
                         // whose entry posts the task that replaces it with a plain one. The exit
                         // that throws belongs to the second switch, and all of it has to fit
                         // within the three frames.
                         showWithWitness(scene, witness);
                     },
                     Trigger::None, "the exit of the scene on (anonymous namespace)::ExitingScene name=\"Exiting\"", 1},
        ThrowingWork{"SceneCleanup",
                     [](SceneNode*, SceneNode* witness, const std::function<void()>& work) {
                         auto* scene = makeAutoreleased<ExitingScene>();
                         scene->setName("Exiting");
                         scene->work = work;
                         scene->witness = witness;
                         // Moves the throw from onExit() to cleanup(). The rest of the set-up
                         // matches the exit row.
                         scene->inCleanup = true;
                         showWithWitness(scene, witness);
                     },
                     Trigger::None, "the cleanup of the scene on (anonymous namespace)::ExitingScene name=\"Exiting\"", 1},
        // The next listener still hears the event.
        ThrowingWork{"CustomEventListener",
                     [](SceneNode*, SceneNode*, const std::function<void()>& work) {
                         for (int priority : {1, 2}) {
                             // The name has to match the one fire() dispatches, or neither
                             // listener would run.
                             auto* listener = CustomEventListener::create("ping", [work](InputEvent*) { work(); });
                             SceneDirector::getInstance()->getEventDispatcher()->addListener(listener, priority);
                         }
                     },
                     Trigger::CustomEvent, "the \"ping\" event listener of fixed priority 1 (", 2},
        // Drawn after the witness; it draws again in the next frames.
        ThrowingWork{"DrawPass",
                     [](SceneNode*, SceneNode* witness, const std::function<void()>& work) {
                         auto* drawing = makeAutoreleased<DrawingNode>();
                         drawing->work = work;
                         // Placed behind the witness, so the witness has counted the frame before
                         // the exception cuts the pass short. The expected line names the Scene
                         // and not this node, because the whole pass is guarded as one piece of
                         // work.
                         witness->getParent()->addChild(drawing);
                     },
                     Trigger::None, "the draw pass on Scene", 3}),
    [](const ::testing::TestParamInfo<ThrowingWork>& info) { return std::string(info.param.name); });

// The closure type of a lambda is named within its enclosing function. Here that is the body of
// this test, whose class name contains the test's name, so the readable name must contain it as
// well.
TEST(ReadableTypeNames, ALambdaIsNamedAfterWhereItWasWritten) {
    const std::function<void()> task = [] {};
    EXPECT_NE(TypeNames::readable(task.target_type()).find("ALambdaIsNamedAfterWhereItWasWritten"),
              std::string::npos)
        << TypeNames::readable(task.target_type());
}

}  // namespace
