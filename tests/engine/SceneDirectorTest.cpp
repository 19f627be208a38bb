// The scene stack: push, pop, replace, pop-to-root and when scenes change.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/WriteBatch.h"
#include "engine/actions/Actions.h"
#include "support/EngineFixture.h"

namespace {

// A scene that logs its enter, exit and cleanup.
class LoggedScene : public Scene {
public:
    // Belongs to the test and must outlive the scene. The hooks below use it without a null check,
    // so it has to be set before the scene is entered.
    std::vector<std::string>* log = nullptr;
    static LoggedScene* make(const std::string& name, std::vector<std::string>* log) {
        auto* scene = makeAutoreleased<LoggedScene>();
        scene->setName(name);
        scene->log = log;
        return scene;
    }
    // The base runs first in all three hooks, so a line is logged only when that step is complete.
    void onEnter() override {
        Scene::onEnter();
        log->push_back("enter " + getName());
    }
    void onExit() override {
        Scene::onExit();
        log->push_back("exit " + getName());
    }
    void cleanup() override {
        Scene::cleanup();
        log->push_back("cleanup " + getName());
    }
};

class SceneStack : public EngineFixture {
protected:
    std::vector<std::string> log;
    LoggedScene* make(const std::string& name) { return LoggedScene::make(name, &log); }
    LoggedScene* root = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        root = make("root");
        runScene(root);
        // Drops the line for entering `root`, so each test's log starts with its own changes.
        log.clear();
    }
};

TEST_F(SceneStack, PushExitsTheCoveredSceneWithoutCleanupAndPauseKeepsItsActions) {
    SceneNode* mover = SceneNode::create();
    root->addChild(mover);
    // 60 points in one second is one point per frame, so the position shows directly how many
    // frames the action has run.
    mover->runAction(MoveByStep::create(1.0f, PointF(60, 0)));
    tick(10);
    float x = mover->getPositionX();

    LoggedScene* top = make("top");
    director()->pushScene(top);
    EXPECT_EQ(director()->getStackDepth(), 2u);   // at once
    EXPECT_EQ(director()->getRunningScene(), root);  // until the next frame
    EXPECT_EQ(director()->getPendingScene(), top);
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"exit root", "enter top"}));
    EXPECT_EQ(director()->getRunningScene(), top);
    EXPECT_FALSE(root->isRunning());
    tick(10);
    EXPECT_NEAR(mover->getPositionX(), x + 1.0f, 0.01f);  // one step in the push frame, then paused
    EXPECT_EQ(mover->getNumberOfRunningActions(), 1u);

    log.clear();
    // Stack depth and pending scene change at once, but the running scene changes only in the next
    // frame.
    director()->popScene();
    EXPECT_EQ(director()->getStackDepth(), 1u);
    EXPECT_EQ(director()->getPendingScene(), root);  // the scene below is pending after a pop
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"exit top", "cleanup top", "enter root"}));
    // The action has at least its first steps behind it, so 60 more frames are enough to finish,
    // and it stops exactly at 60.
    tick(60);
    EXPECT_EQ(mover->getPositionX(), 60.0f);  // resumed
}

TEST_F(SceneStack, ReplaceExitsAndCleansUpTheOldScene) {
    LoggedScene* next = make("next");
    director()->replaceScene(next);
    EXPECT_EQ(director()->getStackDepth(), 1u);
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"exit root", "cleanup root", "enter next"}));
}

TEST_F(SceneStack, AStillPendingSceneThatIsReplacedIsCleanedUpAndNeverEntered) {
    director()->pushScene(make("a"));
    director()->replaceScene(make("b"));
    // `a` was never entered, so it is cleaned up at once and logs no exit. `root` later exits
    // without cleanup, because it stays on the stack below `b`.
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup a"}));
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup a", "exit root", "enter b"}));
    EXPECT_EQ(director()->getStackDepth(), 2u);
}

TEST_F(SceneStack, PopThenPushInOneCallbackIsAReplace) {
    LoggedScene* middle = make("middle");
    director()->pushScene(middle);
    tick();
    log.clear();
    // The depth drops to 1 here and is 2 again after the push. `root` is pending only in between,
    // so it is never entered.
    director()->popScene();
    director()->pushScene(make("other"));
    EXPECT_EQ(director()->getStackDepth(), 2u);
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"exit middle", "cleanup middle", "enter other"}));
    EXPECT_EQ(director()->getSceneAt(0), root);
}

TEST_F(SceneStack, ReplaceThenPushInOneFrameLeavesTheReplacementWaitingBelow) {
    LoggedScene* replacement = make("replacement");
    director()->replaceScene(replacement);
    director()->pushScene(make("pushed"));
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"exit root", "cleanup root", "enter pushed"}));
    // The replacement holds the bottom place on the stack but has not been entered. It enters only
    // when the scene above it is popped.
    EXPECT_FALSE(replacement->isRunning());
    log.clear();
    director()->popScene();
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"exit pushed", "cleanup pushed", "enter replacement"}));
}

TEST_F(SceneStack, PopToRootCleansUpEverySceneAboveTheFirst) {
    director()->pushScene(make("two"));
    tick();
    director()->pushScene(make("three"));
    tick();
    log.clear();
    director()->popToRootScene();
    EXPECT_EQ(director()->getStackDepth(), 1u);
    tick();
    // `two` already exited when `three` covered it, so it is only cleaned up. `three` was still
    // running and must exit first.
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup two", "exit three", "cleanup three", "enter root"}));
}

TEST_F(SceneStack, PoppingTheLastSceneIsAProgrammingError) {
    // The death check runs the statement in a child process, so this test's own stack is
    // untouched. The text is matched against the error output.
    EXPECT_DEATH(director()->popScene(), "popping the last scene");
}

TEST_F(SceneStack, StackDepthGuardsWorkInsideACallbackBeforeTheChange) {
    // The back key's deferred pop: pop only with two or more scenes.
    director()->pushScene(make("popup"));
    int pops = 0;
    auto popIfDeep = [&] {
        if (director()->getStackDepth() >= 2) {
            director()->popScene();
            ++pops;
        }
    };
    // The first call takes the depth from 2 to 1 without a frame in between, so the second finds
    // too few scenes and does nothing.
    popIfDeep();
    popIfDeep();  // the depth already dropped, though the frame has not come
    EXPECT_EQ(pops, 1);
}

}  // namespace

namespace {

// Counts how often the batch it joined has ended, which shows both a missing end and a repeated
// one.
struct EndCounter : WriteBatch::Member {
    int ends = 0;
    void endBatch() override { ++ends; }
};

// Writes kept for the next frame end when that frame does, after the frame's
// own, also a frame with the animation loop stopped (its hand-off may write);
// endKeptWrites or a reset ends them at once.
TEST_F(SceneStack, WritesKeptForTheNextFrameEndWithIt) {
    SceneDirector* director = SceneDirector::getInstance();
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        {"the next frame", [director] { director->mainLoop(); }},
        {"a frame with the loop stopped",
         [director] {
             director->stopAnimation();
             director->mainLoop();
             director->startAnimation();
         }},
        {"endKeptWrites", [director] { director->endKeptWrites(); }},
        {"a reset", [director] { director->reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the block because the batch still refers to it after the block has
        // closed.
        EndCounter store;
        {
            auto writes = std::make_unique<WriteBatch>();
            // The batch opened on the line before is the one joined, without being named.
            WriteBatch::join(&store);
            // Ownership moves to the director, so leaving this block does not end the batch. It is
            // still open at the checks that follow.
            director->keepWritesUntilTheNextFrameEnds(std::move(writes));
        }
        EXPECT_TRUE(WriteBatch::isOpen());
        EXPECT_EQ(store.ends, 0);
        c.end();
        EXPECT_FALSE(WriteBatch::isOpen());
        EXPECT_EQ(store.ends, 1);
        // One more frame must not end the same batch again.
        director->mainLoop();
        EXPECT_EQ(store.ends, 1) << "once";
    }
}

}  // namespace
