// Scene-graph rules: children, identity, enter/exit, cleanup, geometry, appearance.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/AndroidLog.h"
#include "engine/BoxedValues.h"
#include "engine/ColorLayer.h"
#include "engine/EventDispatcher.h"
#include "engine/FrameGuard.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Scheduler.h"
#include "engine/TouchListener.h"
#include "engine/actions/Actions.h"
#include "support/EngineFixture.h"

namespace {

// Reads the children in the order the parent stores them, so comparing the result checks draw
// order as well as membership. The parent must not be null.
std::vector<std::string> namesOf(const SceneNode* parent) {
    std::vector<std::string> names;
    for (const SceneNode* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

// The node comes back held only by the autorelease pool. A caller has to add it to a parent or
// retain it before the next drain, or the pointer dangles.
SceneNode* named(const std::string& name) {
    SceneNode* node = SceneNode::create();
    node->setName(name);
    return node;
}

// Records enter and exit calls in one shared log.
class LoggingNode : public SceneNode {
public:
    // Owned by the test. It must be set before the node can enter, because both overrides use it
    // without a null check, and it must outlive the node's exit.
    std::vector<std::string>* log = nullptr;
    bool childrenRunningAtEnter = false;
    void onEnter() override {
        // The base call enters the children, so it has to come first: their log lines then precede
        // this node's own, and the check below finds them running.
        SceneNode::onEnter();
        // Starts at true and is narrowed by each child, so a node without children reports true.
        childrenRunningAtEnter = true;
        for (SceneNode* c : getChildren()) childrenRunningAtEnter = childrenRunningAtEnter && c->isRunning();
        log->push_back("enter " + getName());
    }
    void onExit() override {
        SceneNode::onExit();
        log->push_back("exit " + getName());
    }
};

class TimerNode : public SceneNode {
public:
    int calls = 0;
    // Ignores the elapsed time and only counts, which lets a test compare calls with frames
    // ticked.
    void onTimer(float) { ++calls; }
};

class SceneNodeRules : public EngineFixture {
protected:
    Scene* scene = nullptr;
    // The base set-up runs first, then runScene supplies a scene that is already running. Nodes
    // added to it therefore enter at once, which the enter, action and timer tests rely on.
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
    }
};

// ---------------------------------------------------------------- children

TEST_F(SceneNodeRules, ChildrenKeepLocalZThenArrivalOrder) {
    SceneNode* parent = SceneNode::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0);
    parent->addChild(named("e"), -1);
    // The list grows as a; b a; b a c; b d a c; b e d a c. A new child goes after those with the
    // same z, so e lands behind b and c behind a.
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "e", "d", "a", "c"}));

    parent->getChildByName("a")->setLocalZOrder(-1);  // equal z keeps arrival: a came before b
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"a", "b", "e", "d", "c"}));
    // With z 5 the node d passes c, which still has z 1, and becomes the last child.
    parent->reorderChild(parent->getChildByName("d"), 5);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"a", "b", "e", "c", "d"}));
}

TEST_F(SceneNodeRules, DefaultsOfAPlainNode) {
    SceneNode* node = SceneNode::create();
    // The default tag is an ordinary value that lookups can match; the lookup test below finds an
    // untagged child with it.
    EXPECT_EQ(node->getTag(), -1);
    EXPECT_EQ(node->getName(), "");
    EXPECT_EQ(node->getLocalZOrder(), 0);
    EXPECT_EQ(node->getContentSize(), SizeF(0.0f, 0.0f));
    EXPECT_EQ(node->getAnchorPoint(), PointF(0.0f, 0.0f));
    EXPECT_TRUE(node->isVisible());
    // Opacity runs from 0 to 255, so a new node is fully opaque.
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FALSE(node->isRunning());
}

TEST_F(SceneNodeRules, TagAndNameLookupsSearchDirectChildrenAndNeverSpecialCaseMinusOne) {
    SceneNode* parent = SceneNode::create();
    SceneNode* filler = named("filler");  // default tag -1
    SceneNode* seven = named("seven");
    SceneNode* grandchild = named("deep");
    // The tag 9 exists only two levels below the parent, so a lookup that descended into
    // grandchildren would find it and fail the test.
    grandchild->setTag(9);
    seven->addChild(grandchild);
    parent->addChild(seven, 0, 7);
    parent->addChild(filler);
    parent->addChild(named("twin"), 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), seven);  // first match in child order
    // The other two direct children were added with tag 7, so the filler is the one child still
    // carrying the default -1.
    EXPECT_EQ(parent->getChildByTag(-1), filler);
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
    EXPECT_EQ(parent->getChildByName("filler"), filler);
    // Removal by tag treats -1 like any other value too: the filler goes, while the two children
    // tagged 7 stay and make up the count of 2.
    parent->removeChildByTag(-1);
    EXPECT_EQ(parent->getChildByName("filler"), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

TEST_F(SceneNodeRules, NamedAddSetsTheName) {
    SceneNode* child = SceneNode::create();
    // A string as third argument names the child, where an integer in the same place would set its
    // tag.
    scene->addChild(child, 3, std::string("Home"));
    EXPECT_EQ(scene->getChildByName("Home"), child);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    scene->removeChildByName("Home");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SceneNodeRules, AddingANodeThatHasAParentIsAProgrammingError) {
    SceneNode* child = SceneNode::create();
    scene->addChild(child);
    SceneNode* other = SceneNode::create();
    // EXPECT_DEATH runs its statement in a child process, so the abort ends that process and this
    // test goes on with its own nodes unchanged.
    EXPECT_DEATH(other->addChild(child), "already has a parent");
}

// The thread starts inside the death statement, so the abort happens in the child process. The
// join matters: it keeps the statement from finishing before the worker has reached the check.
TEST_F(SceneNodeRules, NodesAreEngineThreadOnly) {
    // A pool task or worker that builds or changes nodes is caught at once.
    EXPECT_DEATH(
        {
            std::thread worker([] { SceneNode::create(); });
            worker.join();
        },
        "engine-thread call from another thread");
    // This node is made on the engine thread, so creation of the node cannot trigger the abort.
    // Only creating the step and running it happen on the worker.
    SceneNode* node = SceneNode::create();
    EXPECT_DEATH(
        {
            std::thread worker([node] { node->runAction(DelayStep::create(1.0f)); });
            worker.join();
        },
        "engine-thread call from another thread");
}

TEST_F(SceneNodeRules, ParentReleasesARemovedChild) {
    // The baseline is read after the scene has been set up, so the scene's own objects are part of
    // it and only the new child changes the count.
    long before = RefCounted::liveObjectCount();
    SceneNode* child = SceneNode::create();
    scene->addChild(child);
    // Without this drain the pool would still hold the child after its removal, and the last
    // expectation would see one object too many.
    drain();  // only the parent holds it now
    EXPECT_EQ(RefCounted::liveObjectCount(), before + 1);
    child->removeFromParent();
    EXPECT_EQ(RefCounted::liveObjectCount(), before);
}

TEST_F(SceneNodeRules, UserObjectIsRetained) {
    SceneNode* node = SceneNode::create();
    BoxedInteger* value = BoxedInteger::create(4);
    node->setUserObject(value);
    // One reference comes from creation and is still pending in the pool; the other is the node's.
    // Setting null drops the node's and leaves 1.
    EXPECT_EQ(value->getReferenceCount(), 2u);
    node->setUserObject(nullptr);
    EXPECT_EQ(value->getReferenceCount(), 1u);
}

// ---------------------------------------------------------------- enter / exit

TEST_F(SceneNodeRules, EnterAndExitReachChildrenBeforeTheParentOverrideRuns) {
    std::vector<std::string> log;
    // The log pointer is set here, before the node is added anywhere, because entering uses it
    // straight away.
    auto make = [&](const std::string& name) {
        auto* node = makeAutoreleased<LoggingNode>();
        node->setName(name);
        node->log = &log;
        return node;
    };
    LoggingNode* parent = make("parent");
    parent->addChild(make("first"));
    parent->addChild(make("second"));
    // Adding to a parent that is not running only links the nodes. The enter calls wait until the
    // topmost of them joins a running parent.
    EXPECT_TRUE(log.empty());  // not running yet

    scene->addChild(parent);  // a running parent enters the subtree at once
    EXPECT_EQ(log, (std::vector<std::string>{"enter first", "enter second", "enter parent"}));
    EXPECT_TRUE(parent->childrenRunningAtEnter);
    EXPECT_TRUE(parent->isRunning());

    log.clear();
    parent->removeFromParent();  // exits at once
    // Exit follows the same order as enter, children in child order and then the parent. It is not
    // the reverse order, so a parent's exit code runs when its children have already stopped.
    EXPECT_EQ(log, (std::vector<std::string>{"exit first", "exit second", "exit parent"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(SceneNodeRules, EnterAndExitCallbacksRun) {
    int entered = 0, exited = 0;
    SceneNode* node = SceneNode::create();
    // The callbacks capture local counters by reference, so the node has to leave the scene before
    // the test returns. It does so below, and each counter ends at exactly 1.
    node->setOnEnterCallback([&] { ++entered; });
    node->setOnExitCallback([&] { ++exited; });
    scene->addChild(node);
    node->removeFromParent();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
}

// ---------------------------------------------------------------- cleanup

TEST_F(SceneNodeRules, RemovalWithoutCleanupKeepsActionsAndTimersPausedAndResumesThemOnReAdding) {
    auto* node = makeAutoreleased<TimerNode>();
    scene->addChild(node);
    node->runAction(MoveByStep::create(1.0f, PointF(60.0f, 0.0f)));
    // An interval of 0 fires once a frame, so 10 ticks give exactly 10 calls.
    node->schedule(selector_float(TimerNode::onTimer), 0.0f);
    tick(10);
    float x = node->getPositionX();
    int calls = node->calls;
    EXPECT_GT(x, 0.0f);
    EXPECT_EQ(calls, 10);

    // Once removed, the node has no parent to hold it, and this reference keeps it alive through
    // the ticks in between. It is given back only after the scene has taken the node again.
    node->retain();
    node->removeFromParent(false);
    tick(10);
    EXPECT_EQ(node->getPositionX(), x);  // paused while out
    EXPECT_EQ(node->calls, calls);
    // The action is paused rather than dropped: it still counts as running although the position
    // stands still.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    scene->addChild(node);
    node->release();
    tick(50);
    // 10 frames before the removal and 50 after it make 60 frames of 16.667 ms, or 1.00002 s, just
    // past the duration of 1 s. The position is then exactly the end value. The 10 frames spent
    // outside do not count.
    EXPECT_EQ(node->getPositionX(), 60.0f);  // resumed and finished
    EXPECT_EQ(node->calls, calls + 50);
}

TEST_F(SceneNodeRules, RemovalWithCleanupLosesADelayedCall) {
    int calls = 0;
    SceneNode* node = SceneNode::create();
    scene->addChild(node);
    node->retain();
    node->runAction(SequenceStep::create({DelayStep::create(0.5f), CallStep::create([&] { ++calls; })}));
    // Removal cleans up by default, which drops the whole sequence in the middle of its delay.
    // Adding the node again later does not bring it back.
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    scene->addChild(node);
    node->release();
    // Twice the delay of 0.5 s, so a sequence that had survived would have made its call by now.
    advance(1.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(SceneNodeRules, ANotRunningNodesActionsWaitUntilItEnters) {
    int calls = 0;
    SceneNode* node = SceneNode::create();
    // An action may be started before the node has a parent. It is kept, but takes no step until
    // the node runs, even though a call step needs no time at all.
    node->runAction(CallStep::create([&] { ++calls; }));
    tick(3);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    tick();
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneNodeRules, ANodeMayRemoveItselfInItsOwnActionCallback) {
    long before = RefCounted::liveObjectCount();
    SceneNode* node = SceneNode::create();
    scene->addChild(node);
    // The second step removes the node with cleanup while the sequence is being stepped. The
    // sequence must stop there: the third step reports a failure if it is still reached.
    node->runAction(SequenceStep::create({DelayStep::create(0.1f), CallStep::create([node] { node->removeFromParent(); }),
                                          CallStep::create([] { ADD_FAILURE() << "runs after its node left"; })}));
    // Leaves the scene as the node's owner besides whatever the engine holds for the action. The
    // removal in the callback can then free the node, which the final object count confirms.
    drain();
    advance(0.2f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(RefCounted::liveObjectCount(), before);
}

TEST_F(SceneNodeRules, DestroyedNodeTakesItsTimersAndListenersWithIt) {
    Scheduler* scheduler = director()->getScheduler();
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    auto* node = makeAutoreleased<TimerNode>();
    node->schedule(selector_float(TimerNode::onTimer), 0.5f);
    node->scheduleUpdate();
    dispatcher->addListenerForNode(TouchListener::create(), node);
    // These counts cover the whole scheduler and dispatcher, not one node, so the exact values
    // also show that the running scene has no timers, updates or listeners of its own.
    EXPECT_EQ(scheduler->timerCount(), 1u);
    EXPECT_EQ(scheduler->updateCount(), 1u);
    EXPECT_EQ(dispatcher->listenerCount(), 1u);
    // The node never had a parent, so the pool held its last reference. Neither the scheduler nor
    // the dispatcher keeps it alive; its destruction has to withdraw all three registrations.
    drain();  // the node dies
    EXPECT_EQ(scheduler->timerCount(), 0u);
    EXPECT_EQ(scheduler->updateCount(), 0u);
    EXPECT_EQ(dispatcher->listenerCount(), 0u);
    tick(40);  // nothing left to call into the freed node
}

// Retains an ancestor, as a button keeps the layer it calls back, and lets
// go of it when cleaned up out of the scene graph.
class AncestorHolder : public SceneNode {
public:
    // A strong reference that points up the tree. The ancestor already retains this node through
    // its children, so the two form a cycle that reference counting alone cannot free.
    RefPtr<SceneNode> held;
    int cleanups = 0;
    void cleanup() override {
        SceneNode::cleanup();
        ++cleanups;
        // Cleanup may also reach a node that is still running, and then the ancestor is still
        // needed. Only a node outside the running scene lets go, which breaks the cycle.
        if (!isRunning()) held.reset();
    }
};

TEST_F(SceneNodeRules, ATreeDroppedUnshownIsFreedThoughADescendantRetainsItsAncestor) {
    long before = RefCounted::liveObjectCount();
    {
        Scene* unshown = Scene::create();
        SceneNode* layer = named("layer");
        unshown->addChild(layer);
        auto* holder = makeAutoreleased<AncestorHolder>();
        layer->addChild(holder);
        // From here the layer holds the holder as a descendant and the holder holds the layer.
        // When the scene goes, the layer would keep one reference unless the dying scene cleaned
        // up its children.
        holder->held.reset(layer);
        // Added after the holder, so the layer still has a child left when the holder drops its
        // reference to the layer. The layer must stay valid until its children are dealt with.
        layer->addChild(named("sibling"));
    }
    drain();
    EXPECT_EQ(RefCounted::liveObjectCount(), before);
}

TEST_F(SceneNodeRules, AChildThatOutlivesItsParentIsCleanedUpAndOrphaned) {
    int calls = 0;
    SceneNode* parent = SceneNode::create();
    // The extra reference lets the child survive its parent, so the test can look at the state the
    // parent leaves behind.
    RefPtr<AncestorHolder> kept(makeAutoreleased<AncestorHolder>());
    parent->addChild(kept.get());
    scene->addChild(parent);
    kept->runAction(SequenceStep::create({DelayStep::create(0.2f), CallStep::create([&] { ++calls; })}));
    parent->removeFromParent(false);  // out without cleanup: the action waits
    drain();                          // the parent dies
    EXPECT_EQ(kept->getParent(), nullptr);
    // The removal without cleanup did not call it, so the single call comes from the parent's
    // destruction.
    EXPECT_EQ(kept->cleanups, 1);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u) << "the action went with the parent";
    // Works only because the dead parent cleared the child's parent pointer; a node that still has
    // a parent may not be added.
    scene->addChild(kept.get());
    advance(0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(SceneNodeRules, ACleanupThatThrowsWhileItsParentDiesIsLoggedAndTheParentStillGoes) {
    struct ThrowingCleanup : SceneNode {
        // Does not call the base cleanup, so the exception is all that the dying parent gets from
        // this child.
        void cleanup() override { throw std::runtime_error("boom"); }
    };
    // The log is shared by the process. Clearing it makes the exact line count below depend on
    // this test alone.
    AndroidLog::clear();
    long before = RefCounted::liveObjectCount();
    RefPtr<SceneNode> kept(makeAutoreleased<ThrowingCleanup>());
    named("parent")->addChild(kept.get());
    // Destroys the parent, which was never attached. In C++ an exception that escapes a destructor
    // normally ends the process, so it has to be caught and logged on the way.
    drain();
    EXPECT_EQ(kept->getParent(), nullptr);
    std::vector<std::string> lines;
    for (const AndroidLog::Line& line : AndroidLog::lines()) {
        if (line.tag == FrameGuard::kLogTag) lines.push_back(line.text);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the cleanup of a child left by its parent"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("boom"), std::string::npos) << lines[0];
    // The baseline was taken before the child existed, so the child must go too before the counts
    // can match.
    kept.reset();
    EXPECT_EQ(RefCounted::liveObjectCount(), before);
}

TEST_F(SceneNodeRules, InvisibleNodesKeepTheirActions) {
    SceneNode* node = SceneNode::create();
    scene->addChild(node);
    node->setVisible(false);
    node->runAction(MoveByStep::create(0.1f, PointF(10.0f, 0.0f)));
    // Twice the duration of the move, so the node has reached the end value exactly.
    advance(0.2f);
    EXPECT_EQ(node->getPositionX(), 10.0f);
}

// ---------------------------------------------------------------- geometry

struct TransformCase {
    const char* name;
    PointF position;
    // A fraction of the size, not a distance: 0.5, 0.5 on a 40 by 20 node is the node point 20,
    // 10. That point lands on the position and is the centre of scaling and rotation.
    PointF anchor;
    SizeF size;
    // Rotation is in degrees and positive means clockwise with y pointing up, so a quarter turn
    // takes 10, 0 to 0, -10. A negative scale mirrors along its axis.
    float scaleX, scaleY, rotation;
    PointF local;     // a point in the node
    PointF expected;  // where it lands in the parent
    RectF box;        // the bounding box in the parent
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const TransformCase& c, std::ostream* out) { *out << c.name; }

class NodeTransforms : public EngineFixtureWithParam<TransformCase> {};

TEST_P(NodeTransforms, MapPointsAndBoundingBoxIntoTheParent) {
    const TransformCase& c = GetParam();
    SceneNode* node = SceneNode::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    // A point is taken relative to the anchor, scaled, rotated and then moved to the position. In
    // scaled_about_anchor, 40, 20 less 20, 10 is 20, 10; scaled by 2 and 3 it is 40, 30; plus 100,
    // 100 it is 140, 130.
    PointF mapped = node->getNodeToParentTransform().apply(c.local);
    EXPECT_NEAR(mapped.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(mapped.y, c.expected.y, 1e-3f);
    RectF box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, c.box.origin.x, 1e-3f);
    EXPECT_NEAR(box.origin.y, c.box.origin.y, 1e-3f);
    EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3f);
    EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3f);
    // Mirroring swaps the edges, so the box has to be built from the smallest and largest corners.
    // In mirrored_x the left edge lands at 120 and the right one at 80, giving origin 80 and width
    // 40, not -40.
    EXPECT_GE(box.size.width, 0.0f);
    EXPECT_GE(box.size.height, 0.0f);
}

// The last argument turns each case name into part of the test name, so names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Geometry, NodeTransforms,
    ::testing::Values(
        TransformCase{"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {5, 5}, {15, 25}, {10, 20, 100, 50}},
        TransformCase{"centred_anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {0, 0}, {80, 90}, {80, 90, 40, 20}},
        TransformCase{"scaled_about_anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, {40, 20}, {140, 130},
                      {60, 70, 80, 60}},
        TransformCase{"mirrored_x", {100, 100}, {0.5f, 0.5f}, {40, 20}, -1, 1, 0, {0, 0}, {120, 90}, {80, 90, 40, 20}},
        TransformCase{"mirrored_both_scaled", {0, 0}, {0, 0}, {10, 10}, -2, -0.5f, 0, {10, 10}, {-20, -5},
                      {-20, -5, 20, 5}},
        TransformCase{"quarter_turn_clockwise", {0, 0}, {0, 0}, {10, 4}, 1, 1, 90, {10, 0}, {0, -10}, {0, -10, 4, 10}},
        TransformCase{"half_turn_about_centre", {50, 50}, {0.5f, 0.5f}, {10, 10}, 1, 1, 180, {0, 0}, {55, 55},
                      {45, 45, 10, 10}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return std::string(info.param.name); });

TEST_F(SceneNodeRules, WorldAndNodeSpaceInvertEachOtherThroughNestedTransforms) {
    SceneNode* outer = SceneNode::create();
    outer->setPosition(200, 100);
    // An uneven, mirrored scale between two rotations skews the inner node's axes. Undoing each
    // angle and scale separately would not be enough here; the whole transform has to be inverted.
    outer->setScale(-1.5f, 2.0f);
    outer->setRotation(30);
    SceneNode* inner = SceneNode::create();
    inner->setContentSize(SizeF(30, 30));
    inner->setAnchorPoint(PointF(0.5f, 0.5f));
    inner->setPosition(12, -7);
    inner->setRotation(-45);
    outer->addChild(inner);
    scene->addChild(outer);
    // A corner, the centre and a point outside the 30 by 30 content: the conversion does not clip
    // to the node's size.
    for (PointF p : {PointF(0, 0), PointF(15, 15), PointF(-3, 40)}) {
        PointF back = inner->toNodeSpace(inner->toWorldSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // The anchor-relative forms: the anchor sits at the node's position in the parent.
    PointF anchorInWorld = inner->toWorldSpaceAR(PointF(0, 0));
    PointF expected = outer->toWorldSpace(PointF(12, -7));
    EXPECT_NEAR(anchorInWorld.x, expected.x, 1e-3f);
    EXPECT_NEAR(anchorInWorld.y, expected.y, 1e-3f);
    // In this form 0, 0 means the anchor itself, which is the point 15, 15 in plain node space.
    PointF ar = inner->toNodeSpaceAR(anchorInWorld);
    EXPECT_NEAR(ar.x, 0.0f, 1e-3f);
    EXPECT_NEAR(ar.y, 0.0f, 1e-3f);
}

TEST_F(SceneNodeRules, ScenesAndLayersHaveWindowSizeAndArePlacedByTheirLowerLeftCorner) {
    SizeF win(kWinWidth, kWinHeight);
    EXPECT_EQ(scene->getContentSize(), win);
    Layer* layer = Layer::create();
    ColorLayer* overlay = ColorLayer::create(ColorRgba(0, 0, 0, 150));
    ColorLayer* sized = ColorLayer::create(ColorRgba(255, 0, 0, 255), 200, 100);
    // The casts give both list elements the same type, without which the list's type could not be
    // deduced.
    for (SceneNode* node : {static_cast<SceneNode*>(layer), static_cast<SceneNode*>(overlay)}) {
        EXPECT_EQ(node->getContentSize(), win);
        node->setAnchorPoint(PointF(0.5f, 0.5f));
        node->setPosition(10, 20);
        // An ordinary node with this anchor would have its box begin half a window to the left of
        // and below the position. Here the anchor does not shift the box, whose origin is the
        // position itself.
        EXPECT_EQ(node->getBoundingBox(), RectF(10, 20, win.width, win.height));
    }
    EXPECT_EQ(sized->getContentSize(), SizeF(200, 100));
    // The alpha of the creation colour becomes the node's opacity and is also reported as part of
    // the fill colour.
    EXPECT_EQ(overlay->getOpacity(), 150);
    EXPECT_EQ(overlay->getFillColor(), ColorRgba(0, 0, 0, 150));
}

// ---------------------------------------------------------------- appearance

TEST_F(SceneNodeRules, OpacityCascadesOnlyUnderCascadingParents) {
    SceneNode* parent = SceneNode::create();
    SceneNode* child = SceneNode::create();
    parent->addChild(child);
    child->setOpacity(200);
    parent->setOpacity(100);
    EXPECT_EQ(child->getOpacity(), 200);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);  // parent does not cascade

    // Takes effect on children that are already there; neither opacity has to be set again.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getOpacity(), 200);  // the getter stays the node's own value
    // Integer arithmetic: 200 * 100 / 255 is 78.4, cut to 78. With the parent at 255 the child
    // gets its full 200 back.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 100 / 255);
    parent->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);

    parent->setColor(ColorRgb(255, 0, 0));
    child->setColor(ColorRgb(255, 255, 255));
    // Colour has its own switch, so cascading opacity, already on at this point, does not tint the
    // child.
    EXPECT_EQ(child->getDisplayedColor(), ColorRgb::WHITE);
    parent->setCascadeColorEnabled(true);
    // Each channel is multiplied like the opacity: white under red keeps 255 in red and falls to 0
    // in green and blue.
    EXPECT_EQ(child->getDisplayedColor(), ColorRgb(255, 0, 0));
}

}  // namespace
