// Touch, key and custom-event delivery.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CustomEventListener.h"
#include "engine/EventDispatcher.h"
#include "engine/InputEvent.h"
#include "engine/KeyListener.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "support/EngineFixture.h"

namespace {

// Gives each test a running scene and one log that all its listeners append to. The order of
// delivery can then be checked by comparing the log with a list of strings.
class Input : public EngineFixture {
protected:
    Scene* scene = nullptr;
    std::vector<std::string> log;
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    void SetUp() override {
        // The engine has to be set up before a scene can run.
        EngineFixture::SetUp();
        scene = runScene();
    }
    // A listener that logs every phase as "<name> <phase>" and claims when asked.
    TouchListener* logger(const std::string& name, bool claims, bool swallows = false) {
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallows);
        // The name is copied into the handlers because they outlive this call. "began" is logged
        // before the claim is answered, so a listener that declines shows up in the log as well.
        l->onTouchBegan = [this, name, claims](Touch*, InputEvent*) {
            log.push_back(name + " began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, InputEvent*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, InputEvent*) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*, InputEvent*) { log.push_back(name + " cancelled"); };
        return l;
    }
    SceneNode* child(SceneNode* parent, int z = 0) {
        SceneNode* n = SceneNode::create();
        // The parent holds the node, so the returned pointer is good as long as the node stays in
        // the tree or the caller retains it.
        parent->addChild(n, z);
        return n;
    }
    void drag() {
        // One touch through three phases, so a listener that keeps its claim logs exactly three
        // lines.
        touchBegan(1, PointF(10, 10));
        touchMoved(1, PointF(20, 10));
        touchEnded(1, PointF(20, 10));
    }
};

TEST_F(Input, LaterPhasesGoOnlyToListenersThatClaimedTheTouch) {
    dispatcher()->addListener(logger("decliner", false), 10);
    dispatcher()->addListener(logger("claimer", true), 20);
    drag();
    // The decliner comes first at priority 10 and hears the beginning, but returning false drops
    // it for the rest of this touch.
    EXPECT_EQ(log, (std::vector<std::string>{"decliner began", "claimer began", "claimer moved", "claimer ended"}));
}

TEST_F(Input, ASwallowingClaimerStopsTheTouchAndANonSwallowingOnePassesItOn) {
    dispatcher()->addListener(logger("sharer", true, false), 10);
    dispatcher()->addListener(logger("swallower", true, true), 20);
    dispatcher()->addListener(logger("last", true), 30);
    drag();
    // The sharer claimed before the swallower was asked, so it keeps getting the later phases. The
    // listener at 30 never hears of the touch, although it would have claimed it.
    EXPECT_EQ(log, (std::vector<std::string>{"sharer began", "swallower began", "sharer moved", "swallower moved",
                                             "sharer ended", "swallower ended"}));
}

TEST_F(Input, TheClaimantsOfATouchAreTheListenersThatTookIt) {
    SceneNode* button = child(scene, 3);
    TouchListener* onButton = logger("button", true);
    dispatcher()->addListenerForNode(onButton, button);
    // This one is asked first because of its negative priority, yet it must be missing from the
    // claimants since it declines.
    dispatcher()->addListener(logger("decliner", false), -5);
    TouchListener* late = logger("late", true);
    dispatcher()->addListener(late, 10);
    EXPECT_TRUE(dispatcher()->claimantsOf(1).empty()) << "no touch yet";

    touchBegan(1, PointF(5, 5));
    // The listener on the node comes before the one at priority 10, although neither order nor
    // registration is stored in the test's list by hand: node listeners are served before positive
    // priorities.
    EXPECT_EQ(dispatcher()->claimantsOf(1), (std::vector<EventListener*>{onButton, late})) << "in delivery order";
    EXPECT_TRUE(dispatcher()->claimantsOf(2).empty());
    touchEnded(1, PointF(5, 5));
    EXPECT_TRUE(dispatcher()->claimantsOf(1).empty()) << "an ended touch is forgotten";
}

TEST_F(Input, AskingForTheClaimantsKeepsNoListenerAlive) {
    TouchListener* listener = logger("taker", true);
    dispatcher()->addListener(listener, 10);
    touchBegan(1, PointF(5, 5));
    // Read while the touch is open, because the claim itself may hold a reference. Three queries
    // later the count must be unchanged.
    const unsigned int held = listener->getReferenceCount();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dispatcher()->claimantsOf(1).size(), 1u);
    EXPECT_EQ(listener->getReferenceCount(), held) << "the host asks after every scripted touch";
}

TEST_F(Input, ASwallowingListenerThatDeclinesDoesNotStopTheTouch) {
    // Swallowing takes effect only together with a claim, so the touch goes on to the listener at
    // 20.
    dispatcher()->addListener(logger("picky", false, true), 10);
    dispatcher()->addListener(logger("next", true), 20);
    touchBegan(1, PointF(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"picky began", "next began"}));
}

// A listener watching what the nodes under its own claim (as a scroll view
// watches its switches) is asked at each move of such a touch, before the
// claimers; once it takes the touch, they hear "cancelled" and nothing more.
// A touch it watched and let go is not asked about again, nor is the next
// touch of the same finger that nobody under it claims.
TEST_F(Input, AWatcherOfTheNodesUnderItMayTakeOverTheirTouchAtAMove) {
    // The log when the watcher is never asked: the claimer hears the whole touch undisturbed.
    const std::vector<std::string> untaken = {"child began", "child moved", "child moved", "child moved",
                                              "child ended"};
    struct Case {
        const char* name;
        bool claimerUnderTheWatcher;
        bool watcherEnabled;
        bool watcherRegisteredAgain;  // removed and added back after the touch began
        std::vector<std::string> log;
    };
    // In the first row the watcher declines the first move and takes the second. The claimer is
    // cancelled at that move, and from there on the watcher gets the touch directly, without being
    // asked again. In the other rows one condition fails each time: the claimer is not below the
    // watched node, the watcher is disabled, or it was registered after the touch began.
    const Case cases[] = {
        {"under it", true, true, false,
         {"child began", "watcher asked", "child moved", "watcher asked", "child cancelled", "watcher moved",
          "watcher moved", "watcher ended"}},
        {"beside it", false, true, false, untaken},
        {"watcher disabled", true, false, false, untaken},
        {"watcher registered again", true, true, true, untaken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneNode* watched = child(scene);
        SceneNode* claimer = child(c.claimerUnderTheWatcher ? watched : scene, 1);
        // This local name hides the fixture's child() helper for the rest of the loop body, so
        // both nodes are created before it.
        TouchListener* child = logger("child", true, true);
        bool childClaims = true;
        // Replaces the handler from logger() so that the claim can change between the two touches
        // of a round.
        child->onTouchBegan = [this, &childClaims](Touch*, InputEvent*) {
            log.push_back("child began");
            return childClaims;
        };
        dispatcher()->addListenerForNode(child, claimer);
        // The watcher would decline a touch of its own. It does not log "began" for the first
        // touch, because the claimer swallows it.
        TouchListener* watcher = logger("watcher", false);
        int asked = 0;
        watcher->onTouchMovedOverDescendant = [this, &asked](Touch*, InputEvent*) {
            log.push_back("watcher asked");
            // The moves to 12 and 30 make asked 1 and 2, so the takeover happens at 30. The move
            // to 50 goes straight to the watcher and must not raise the count again.
            return ++asked == 2;  // the second move takes it
        };
        watcher->setEnabled(c.watcherEnabled);
        dispatcher()->addListenerForNode(watcher, watched);
        touchBegan(1, PointF(10, 10));
        if (c.watcherRegisteredAgain) {
            // Removing the listener drops the dispatcher's reference, and without this one it
            // could be destroyed before it is added back.
            RefPtr<TouchListener> keep(watcher);
            dispatcher()->removeListener(watcher);
            dispatcher()->addListenerForNode(watcher, watched);
        }
        for (float x : {12.0f, 30.0f, 50.0f}) touchMoved(1, PointF(x, 10));
        touchEnded(1, PointF(50, 10));
        EXPECT_EQ(log, c.log);
        EXPECT_TRUE(dispatcher()->claimantsOf(1).empty());

        log.clear();
        // Puts every row in the same state, so one expected log fits the second touch of them all.
        watcher->setEnabled(true);
        // With nobody claiming below it, the watcher hears the beginning and declines. No one
        // holds the touch then, so its move and end leave no trace, and the watcher is not asked
        // either.
        childClaims = false;
        touchBegan(1, PointF(10, 10));
        touchMoved(1, PointF(40, 10));
        touchEnded(1, PointF(40, 10));
        EXPECT_EQ(log, (std::vector<std::string>{"child began", "watcher began"})) << "the next touch";
        // Takes away the nodes with their listeners, whose handlers refer to locals of this round,
        // before those locals go out of scope.
        scene->removeAllChildren();
    }
}

TEST_F(Input, OrderIsNegativeFixedThenSceneGraphFrontFirstThenPositiveFixed) {
    SceneNode* back = child(scene, 0);
    SceneNode* front = child(scene, 5);
    SceneNode* onTopOfBack = child(back, 1);     // drawn after `back`, before `front`
    SceneNode* behindFront = child(front, -1);   // drawn before `front`
    // Registered out of order on purpose, so the result has to come from the priorities and the
    // scene graph. The two listeners at 30 share a priority and keep the order in which they were
    // added.
    dispatcher()->addListener(logger("fixed40", false), 40);
    dispatcher()->addListener(logger("fixed30a", false), 30);
    dispatcher()->addListenerForNode(logger("back", false), back);
    dispatcher()->addListenerForNode(logger("front", false), front);
    dispatcher()->addListenerForNode(logger("onTopOfBack", false), onTopOfBack);
    dispatcher()->addListenerForNode(logger("behindFront", false), behindFront);
    dispatcher()->addListener(logger("fixed30b", false), 30);
    dispatcher()->addListener(logger("custom-1", false), -1);
    dispatcher()->addListener(logger("fixed-5", false), -5);
    touchBegan(1, PointF(1, 1));
    // Drawing goes back, onTopOfBack, behindFront, front, and the touch order is exactly the
    // reverse. It stands between the priorities -5 and -1 on one side and 30, 30 and 40 on the
    // other.
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-5 began", "custom-1 began", "front began", "behindFront began",
                                             "onTopOfBack began", "back began", "fixed30a began", "fixed30b began",
                                             "fixed40 began"}));
}

TEST_F(Input, SceneGraphListenersAreLiveOnlyWhileTheirNodeRunsAndIgnoreVisibility) {
    SceneNode* node = child(scene);
    // Keeps the node alive while it is out of the scene.
    node->retain();
    dispatcher()->addListenerForNode(logger("node", true), node);
    node->setVisible(false);
    tap(PointF(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"node began", "node ended"}));
    log.clear();
    // Without cleanup the listener stays registered and is merely silent. That is why the node
    // hears touches again after it is added back, with no new registration.
    node->removeFromParent(false);
    tap(PointF(1, 1));
    EXPECT_TRUE(log.empty());
    scene->addChild(node);
    node->release();
    tap(PointF(1, 1));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Input, AClaimerWhoseNodeLeavesDuringTheTouchIsToldCancelled) {
    struct Case {
        const char* name;
        bool cleanup;     // removal with cleanup, or a parent that leaves
        bool viaParent;
    };
    for (const Case& c : {Case{"removed with cleanup", true, false}, Case{"removed without cleanup", false, false},
                          Case{"its parent removed", true, true}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneNode* parent = child(scene);
        SceneNode* node = child(parent);
        // Both nodes outlive their removal, so the cancellation has to come from leaving the scene
        // and not from destruction.
        RefPtr<SceneNode> keepParent(parent);
        RefPtr<SceneNode> keepNode(node);
        dispatcher()->addListenerForNode(logger("node", true), node);
        dispatcher()->addListenerForNode(logger("bystander", false), node);
        TouchListener* fixed = logger("fixed", true);
        dispatcher()->addListener(fixed, 10);
        touchBegan(1, PointF(10, 10));
        // A second finger shows that every open claim is cancelled: the node holds two touches and
        // must log two lines. The bystander on the same node declined both and must stay silent.
        touchBegan(2, PointF(30, 10));
        log.clear();
        (c.viaParent ? parent : node)->removeFromParent(c.cleanup);
        // Checked before any other input is sent, so the cancellation has to be delivered during
        // the removal itself.
        EXPECT_EQ(log, (std::vector<std::string>{"node cancelled", "node cancelled"}));
        log.clear();
        touchMoved(1, PointF(20, 10));
        touchEnded(1, PointF(20, 10));
        touchEnded(2, PointF(30, 10));
        // The touch goes on for the others.
        EXPECT_EQ(log, (std::vector<std::string>{"fixed moved", "fixed ended", "fixed ended"}));
        // This listener belongs to no node, so removing the nodes does not take it away. Left in
        // place it would write to the log of the next round.
        dispatcher()->removeListener(fixed);
        if (!c.viaParent) parent->removeFromParent();
    }
}

TEST_F(Input, AClaimerWhoseNodeLeavesAfterTheTouchHearsNothing) {
    SceneNode* node = child(scene);
    dispatcher()->addListenerForNode(logger("node", true), node);
    tap(PointF(10, 10));
    // The tap has ended, so no claim is left to cancel when the node goes.
    log.clear();
    node->removeFromParent();
    EXPECT_TRUE(log.empty());
}

TEST_F(Input, AListenerAddedDuringADispatchJoinsFromTheNextTouch) {
    TouchListener* late = logger("late", false);
    TouchListener* first = logger("first", false);
    first->onTouchBegan = [&](Touch*, InputEvent*) {
        log.push_back("first began");
        // The handler runs for every touch, and registering a listener twice is a fatal error,
        // hence the check.
        if (!late->isRegistered()) dispatcher()->addListener(late, 5);
        return false;
    };
    dispatcher()->addListener(first, 10);
    touchBegan(1, PointF(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"first began"}));
    touchBegan(2, PointF(1, 1));
    // The priority 5 puts the new listener ahead of the one at 10, but only from the second touch
    // on. During the first touch it was added too late to take part.
    EXPECT_EQ(log, (std::vector<std::string>{"first began", "late began", "first began"}));
}

TEST_F(Input, AListenerRemovedDuringADispatchIsNotCalledAgain) {
    TouchListener* victim = logger("victim", true);
    TouchListener* remover = logger("remover", true);
    remover->onTouchMoved = [&](Touch*, InputEvent*) {
        log.push_back("remover moved");
        // The victim claimed the touch and comes later in the same dispatch, at 20. It must not
        // hear this move, nor the end, nor a cancellation.
        dispatcher()->removeListener(victim);
    };
    dispatcher()->addListener(remover, 10);
    dispatcher()->addListener(victim, 20);
    drag();
    EXPECT_EQ(log, (std::vector<std::string>{"remover began", "victim began", "remover moved", "remover ended"}));
}

TEST_F(Input, RemovingListenersOfANodeRecursively) {
    SceneNode* parent = child(scene);
    SceneNode* kid = child(parent);
    dispatcher()->addListenerForNode(logger("parent", false), parent);
    dispatcher()->addListenerForNode(logger("kid", false), kid);
    // Without recursion only the parent's own listener goes, which leaves one of the two.
    dispatcher()->removeListenersForNode(parent, false);
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);
    // The parent has no listener left, but the call must still reach the child node.
    dispatcher()->removeListenersForNode(parent, true);
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(Input, TouchCarriesGlAndViewLocations) {
    std::vector<PointF> seen;
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t, InputEvent* e) {
        // A listener with a fixed priority is tied to no node, so it has no current target.
        EXPECT_EQ(e->getCurrentTarget(), nullptr);
        seen.push_back(t->getLocation());
        seen.push_back(t->getLocationInView());
        return true;
    };
    l->onTouchMoved = [&](Touch* t, InputEvent*) {
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getDelta());
        seen.push_back(t->getStartLocationInView());
        EXPECT_EQ(t->getId(), 4);
    };
    dispatcher()->addListener(l, 30);
    touchBegan(4, PointF(100, 68));
    touchMoved(4, PointF(110, 60));
    // Two entries from the beginning and three from the move.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], PointF(100, kWinHeight - 68));  // y up
    EXPECT_EQ(seen[1], PointF(100, 68));
    EXPECT_EQ(seen[2], PointF(100, kWinHeight - 68));
    // In view coordinates y falls from 68 to 60. With y pointing up that is a rise, so the delta
    // is (10, 8) and not (10, -8).
    EXPECT_EQ(seen[3], PointF(10, 8));
    EXPECT_EQ(seen[4], PointF(100, 68));
    EXPECT_EQ(glPoint(PointF(0, 0)), PointF(0, kWinHeight));
}

TEST_F(Input, SceneGraphListenerSeesItsNodeAsCurrentTarget) {
    SceneNode* node = child(scene);
    SceneNode* target = nullptr;
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, InputEvent* e) {
        target = e->getCurrentTarget();
        // The target is already set when the listener is asked, so declining makes no difference
        // here.
        return false;
    };
    dispatcher()->addListenerForNode(l, node);
    touchBegan(1, PointF(0, 0));
    EXPECT_EQ(target, node);
}

TEST_F(Input, KeyReleasedReachesKeyListenersWithItsCode) {
    std::vector<int> codes;
    KeyListener* back = KeyListener::create();
    back->onKeyReleased = [&](int code, InputEvent*) { codes.push_back(code); };
    dispatcher()->addListener(back, 30);
    keyReleased(KeyListener::kKeyBack);
    keyReleased(82);
    // The back key constant equals 6, and a code without a constant in this test arrives
    // unchanged.
    EXPECT_EQ(codes, (std::vector<int>{6, 82}));
    director()->pause();
    keyReleased(6);  // keys arrive while paused too
    EXPECT_EQ(codes.size(), 3u);
}

TEST_F(Input, AKeyListenerThatStopsTheKeyKeepsItFromTheListenersAfterIt) {
    std::vector<std::string> heard;
    SceneNode* front = child(scene, 5);
    KeyListener* gate = KeyListener::create();
    gate->onKeyPressed = [&](int, InputEvent* event) {
        heard.push_back("gate pressed");
        event->stopPropagation();
    };
    gate->onKeyReleased = [&](int code, InputEvent* event) {
        heard.push_back("gate released " + std::to_string(code));
        // Presses are stopped whatever the key, releases just for the back key, so the two
        // callbacks decide independently.
        if (code == KeyListener::kKeyBack) event->stopPropagation();
    };
    // Tied to a node, the gate is served before the application's listener at priority 30. The
    // order of registration plays no part.
    dispatcher()->addListenerForNode(gate, front);
    KeyListener* app = KeyListener::create();
    app->onKeyPressed = [&](int, InputEvent*) { heard.push_back("app pressed"); };
    app->onKeyReleased = [&](int code, InputEvent*) { heard.push_back("app released " + std::to_string(code)); };
    dispatcher()->addListener(app, 30);

    dispatcher()->dispatchKeyPressed(KeyListener::kKeyBack);
    keyReleased(KeyListener::kKeyBack);
    keyReleased(82);  // not stopped: the app hears it too
    // The application hears one of the three key events, the release of 82.
    EXPECT_EQ(heard, (std::vector<std::string>{"gate pressed", "gate released 6", "gate released 82", "app released 82"}));
}

TEST_F(Input, DisabledListenersAreSkipped) {
    TouchListener* l = logger("off", true);
    l->setEnabled(false);
    dispatcher()->addListener(l, 30);
    tap(PointF(1, 1));
    EXPECT_TRUE(log.empty());
}

TEST_F(Input, CustomEventsReachListenersOfThatName) {
    int calls = 0;
    dispatcher()->addListener(CustomEventListener::create("event_renderer_recreated", [&](InputEvent* e) {
                                  EXPECT_EQ(e->getEventName(), "event_renderer_recreated");
                                  ++calls;
                              }),
                              -1);
    // Nobody listens for this name. It must neither fail nor reach the listener below, whose count
    // stays at one after both events.
    dispatcher()->dispatchCustomEvent("something_else");
    dispatcher()->dispatchCustomEvent("event_renderer_recreated");
    EXPECT_EQ(calls, 1);
}

TEST_F(Input, RegisteringAListenerTwiceIsAProgrammingError) {
    TouchListener* l = TouchListener::create();
    dispatcher()->addListener(l, 30);
    // The failing call runs in a separate process, so the abort does not end the test run. A
    // different priority does not make the second registration acceptable.
    EXPECT_DEATH(dispatcher()->addListener(l, 31), "already registered");
}

}  // namespace
