/*
 * Exercises the app's shared utility object on a running scene: delayed calls, notifications
 * posted from any thread, a take-once character registry, ready-made actions and sprites, and the
 * trip to the store. Time is counted in frames of 1/60 s, so a test ticks 15 times to let 0.25 s
 * pass. Several tests drain the release pool first, so that the references left are the ones held
 * by the code under test. The notification hub, image sizes and opened links are shared by the
 * whole process, so tests clear or switch back what they touched there.
 */
#include "AppFixture.h"

#include <thread>

#include "app/AppConstants.h"
#include "app/TessavonUtil.h"
#include "engine/ActionStep.h"
#include "engine/Application.h"
#include "engine/BoxedString.h"
#include "engine/ControlSwitch.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/RefDictionary.h"
#include "engine/SceneNode.h"
#include "engine/Sprite.h"
#include "services/analytics/LegacyAnalytics.h"

namespace {

class Receiver : public RefCounted {
public:
    bool init() { return true; }
    // The cast is unchecked: whatever is passed here has to be a BoxedString, or derive from it,
    // or be null.
    void withObject(RefCounted* object) {
        calls.push_back(object ? static_cast<BoxedString*>(object)->text() : std::string("<null>"));
    }
    void withoutObject() { calls.push_back("<none>"); }
    std::vector<std::string> calls;
};

// Tells when it is destroyed.
class Payload : public BoxedString {
public:
    // The destructor writes through this pointer without a check, so init must have run with a
    // real flag, and the flag must outlive the object.
    bool init(bool* freed) { freed_ = freed; return BoxedString::init("payload"); }
    ~Payload() override { *freed_ = true; }

private:
    bool* freed_ = nullptr;
};

// Gives the lifecycle callbacks trivial bodies, so that the store test can construct an
// Application.
class TestApplication : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Joins the four texts of an event with bars and drops the numeric value. An empty label still
// leaves its bar, so such an event ends in "|".
class RecordingTracker : public LegacyAnalytics {
public:
    void send(const std::string& trackingId, const std::string& category, const std::string& action,
              const std::string& label, const int*) override {
        events.push_back(trackingId + "|" + category + "|" + action + "|" + label);
    }
    std::vector<std::string> events;
};

class DelayedCallsAndNotificationsTest : public AppFixture {
protected:
    TessavonUtil* util() { return TessavonUtil::getSharedInstance(); }
};

// The 0.5 s call is queued before the 0.25 s one, so the recorded order shows that the delay
// decides, not the order of queueing.
TEST_F(DelayedCallsAndNotificationsTest, ADelayedCallRunsAfterItsDelayWithItsObjectAlive) {
    Scene* scene = runScene();
    SceneNode* node = SceneNode::create();
    scene->addChild(node);
    RefPtr<Receiver> receiver(makeAutoreleased<Receiver>());
    BoxedString* payload = BoxedString::create("payload");
    util()->performSelectorWithObjectAfterDelay(selector_object(Receiver::withObject), payload, 0.5f, node,
                                                receiver.get());
    util()->performSelectorWithObjectAfterDelay(selector_void(Receiver::withoutObject), 0.25f, node, receiver.get());
    ReleasePool::current().drain();  // only the pending calls keep the payload now
    tick(15);  // 0.25 s
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"<none>"}));
    tick(15);  // 0.5 s
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"<none>", "payload"}));
}

// The payload is made inside the call and the test keeps no reference to it, so its flag shows
// exactly when the pending call lets go.
TEST_F(DelayedCallsAndNotificationsTest, ACallIsLostWhenItsNodeLeavesAndNothingIsKeptAlive) {
    Scene* scene = runScene();
    SceneNode* node = SceneNode::create();
    scene->addChild(node);
    RefPtr<Receiver> receiver(makeAutoreleased<Receiver>());
    bool payloadFreed = false;
    util()->performSelectorWithObjectAfterDelay(selector_object(Receiver::withObject),
                                                makeAutoreleased<Payload>(&payloadFreed), 0.2f, node, receiver.get());
    // Three frames are 0.05 s, still short of the 0.2 s delay, so the call is pending when its
    // node is removed.
    tick(3);
    EXPECT_FALSE(payloadFreed);  // held by the pending call
    node->removeFromParent();
    // Thirty frames are 0.5 s, well past the delay: a call that had survived the removal would
    // have run by now.
    tick(30);
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_TRUE(payloadFreed);
    EXPECT_EQ(receiver->getReferenceCount(), 1u);  // only the test's own reference
}

// With a delay of zero and five frames to run in, a call that had been accepted would show up in
// the list.
TEST_F(DelayedCallsAndNotificationsTest, ADelayedCallWithoutNodeOrTargetDoesNothing) {
    Scene* scene = runScene();
    RefPtr<Receiver> receiver(makeAutoreleased<Receiver>());
    util()->performSelectorWithObjectAfterDelay(selector_void(Receiver::withoutObject), 0.0f, nullptr, receiver.get());
    util()->performSelectorWithObjectAfterDelay(selector_void(Receiver::withoutObject), 0.0f, scene, nullptr);
    tick(5);
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(DelayedCallsAndNotificationsTest, AWorkerThreadsNotificationArrivesOnTheEngineThreadNextFrameWithItsObject) {
    RefPtr<Receiver> observer(makeAutoreleased<Receiver>());
    std::vector<std::string> received;
    bool onEngineThread = false;
    NotificationHub::getInstance()->addObserver(
        observer.get(),
        [&](RefCounted* object) {
            onEngineThread = EngineThread::isCurrent();
            received.push_back(object ? static_cast<BoxedString*>(object)->text() : "<null>");
        },
        "kStudentUpdated");
    // Objects left over from the setup go now; released later, they would shift the count taken on
    // the next line.
    drain();  // only the posted object may come and go from here on
    const long before = RefCounted::liveObjectCount();
    std::thread worker([]() {
        // Autoreleased on the worker: its pool lets go when the thread ends.
        TessavonUtil::postNotification("kStudentUpdated", BoxedString::create("from worker"));
        TessavonUtil::postNotification("kStudentUpdated", nullptr);
    });
    // Once joined, the worker has made both posts and its pool is gone, while the engine thread
    // has not run a frame yet. The checks before the tick therefore see the hand-off itself.
    worker.join();
    EXPECT_TRUE(received.empty());
    // Two posts are waiting but only one carries an object, hence one more and not two.
    EXPECT_EQ(RefCounted::liveObjectCount(), before + 1);  // held for the hand-off
    tick();
    EXPECT_EQ(received, (std::vector<std::string>{"from worker", "<null>"}));
    EXPECT_TRUE(onEngineThread);
    EXPECT_EQ(RefCounted::liveObjectCount(), before);  // released after the post
}

TEST_F(DelayedCallsAndNotificationsTest, OnTheEngineThreadANotificationIsPostedAtOnce) {
    NotificationHub* hub = NotificationHub::getInstance();
    hub->setRecording(true);
    BoxedString* object = BoxedString::create("now");
    TessavonUtil::postNotification("kStudentCreated", object);
    ASSERT_EQ(hub->recordedPosts().size(), 1u);
    EXPECT_EQ(hub->recordedPosts()[0].name, "kStudentCreated");
    // Compares pointers: the observer side gets the very object that was posted, not a copy.
    EXPECT_EQ(hub->recordedPosts()[0].object, object);
    EXPECT_EQ(EngineThread::pendingTaskCount(), 0u);
    hub->setRecording(false);
}

TEST_F(DelayedCallsAndNotificationsTest, TheCharacterRegistryHandsACharacterOutOnce) {
    SceneNode* first = SceneNode::create();
    SceneNode* second = SceneNode::create();
    BoxedString* name = BoxedString::create("Doze");
    util()->addCharacterWithName(first, name);
    util()->addCharacterWithName(second, name);  // replaces the first
    ReleasePool::current().drain();              // only the registry keeps them now
    // The lookup uses a fresh string object, so names match by their text and not by identity.
    RefCounted* taken = util()->getCharacterWithName(BoxedString::create("Doze"));
    EXPECT_EQ(taken, second);
    EXPECT_EQ(util()->getCharacterWithName(BoxedString::create("Doze")), nullptr);
    EXPECT_EQ(util()->getCharacterWithName(BoxedString::create("Zavo")), nullptr);
    EXPECT_EQ(util()->getCharacterWithName(nullptr), nullptr);
    // Taking a character removes it from the registry, and the one reference left belongs to the
    // pool. A caller that needs it beyond the frame has to retain it.
    EXPECT_EQ(taken->getReferenceCount(), 1u);  // alive until the frame's pool drains
}

TEST_F(DelayedCallsAndNotificationsTest, ShakeTurnsBackAndForthAndEndsWhereItStarted) {
    Scene* scene = runScene();
    SceneNode* node = SceneNode::create();
    scene->addChild(node);
    ActionStep* shake = util()->buildShakeSequence(1.2f);
    // The shake lasts half of the argument: 1.2 gives 0.6 s, which is also the middle part of the
    // pulse tested next.
    EXPECT_EQ(shake->getDurationMicros(), 600000);
    node->runAction(shake);
    float lowest = 0.0f, highest = 0.0f;
    // Forty frames are about 0.67 s, just past the 0.6 s shake. Rotation is sampled once a frame
    // and a peak may fall between two samples, so the bounds accept 15 to 20 degrees.
    for (int frame = 0; frame < 40; ++frame) {
        tick();
        lowest = std::min(lowest, node->getRotation());
        highest = std::max(highest, node->getRotation());
    }
    EXPECT_NEAR(node->getRotation(), 0.0f, 1e-3f);
    EXPECT_GT(highest, 15.0f);
    EXPECT_LE(highest, 20.0f + 1e-3f);
    EXPECT_LT(lowest, -15.0f);
    EXPECT_GE(lowest, -20.0f - 1e-3f);
}

TEST_F(DelayedCallsAndNotificationsTest, InflateDeflateGrowsShakesAndReturnsToItsScale) {
    Scene* scene = runScene();
    SceneNode* node = SceneNode::create();
    scene->addChild(node);
    ActionStep* pulse = util()->buildInflateDeflateSequence(1.2f);
    EXPECT_EQ(pulse->getDurationMicros(), 1200000);  // 0.3 + 0.6 + 0.3 s
    node->runAction(pulse);
    tick(18);  // 0.3 s
    EXPECT_NEAR(node->getScaleX(), 1.25f, 1e-3f);
    // 78 frames in all make 1.3 s, past the end of the 1.2 s pulse.
    tick(60);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 0.0f, 1e-3f);
}

TEST_F(DelayedCallsAndNotificationsTest, TheFrostedBackgroundFillsTheWindow) {
    ImageSizeRegistry::getInstance()->registerImage("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png",
                                                    SizeF(512.0f, 256.0f));
    const SizeF window = SceneDirector::getInstance()->getWinSize();
    // Both overloads must cover the window; the small rectangle given to the second does not
    // change the sprite's scaled size.
    for (Sprite* sprite : {util()->getFrostedBackgroundSprite(), util()->getFrostedBackgroundSprite(RectF(1, 2, 3, 4))}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->getContentSize().width * sprite->getScaleX(), window.width);
        EXPECT_FLOAT_EQ(sprite->getContentSize().height * sprite->getScaleY(), window.height);
    }
    ImageSizeRegistry::getInstance()->clear();
}

TEST_F(DelayedCallsAndNotificationsTest, TheControlSwitchIsMadeFromItsFourPictures) {
    const std::vector<std::string> parts = {"switch-mask", "switch-on", "switch-off", "switch-thumb"};
    EXPECT_EQ(util()->createControlSwitch(), nullptr);  // pictures missing
    // Each picture gets its own width, 40 to 43 in list order, so two parts swapped inside the
    // control would fail the checks below.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        ImageSizeRegistry::getInstance()->registerImage(
            "Assets/image/tessavon/controls/controlSwitch/" + parts[i] + ".png", SizeF(40.0f + i, 20.0f));
    }
    ControlSwitch* control = util()->createControlSwitch();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->getMaskSprite()->getContentSize().width, 40.0f);
    EXPECT_EQ(control->getOnSprite()->getContentSize().width, 41.0f);
    EXPECT_EQ(control->getOffSprite()->getContentSize().width, 42.0f);
    EXPECT_EQ(control->getThumbSprite()->getContentSize().width, 43.0f);
    EXPECT_FALSE(control->isOn());
    ImageSizeRegistry::getInstance()->clear();
}

TEST_F(DelayedCallsAndNotificationsTest, TakingThemToTheStoreRaisesTheEventAndOpensTheMarketLink) {
    TestApplication application;
    Application::clearOpenedURLs();
    AppConstants::getInstance()->reload();
    RecordingTracker tracker;
    LegacyAnalytics::replaceSharedInstance(&tracker);
    NotificationHub* hub = NotificationHub::getInstance();
    RefPtr<Receiver> observer(makeAutoreleased<Receiver>());
    std::string eventName;
    hub->addObserver(
        observer.get(),
        [&](RefCounted* object) {
            // A failed ASSERT leaves only this lambda, not the test. The event name then stays
            // empty and the comparison further down fails as well.
            auto* event = dynamic_cast<RefDictionary*>(object);
            ASSERT_NE(event, nullptr);
            auto* name = event->getAs<BoxedString>("EventName");
            eventName = name ? name->text() : "<none>";
        },
        "RaiseEvent");
    logLines_.clear();
    // True marks a visit for rating, which shows in both the raised event's name and the tracked
    // action.
    util()->takeThemToStore(true);
    EXPECT_EQ(eventName, "Store Opened For Rating");
    EXPECT_EQ(Application::openedURLs(), (std::vector<std::string>{"market://details?id=com.tessavon.quazzle2"}));
    EXPECT_TRUE(logged("#######Taking them to the store: com.tessavon.quazzle2"));
    ASSERT_FALSE(tracker.events.empty());
    EXPECT_EQ(tracker.events[0], AppConstants::getInstance()->trackingId + "|Setup|AppStoreAppOpenedForRating|");

    // The opened links add up across calls, so the list is emptied to let the next check expect
    // exactly one.
    Application::clearOpenedURLs();
    util()->takeThemToStoreForApp("com.tessavon.nimbrel", false);
    EXPECT_EQ(Application::openedURLs(), (std::vector<std::string>{"market://details?id=com.tessavon.nimbrel"}));
    Application::clearOpenedURLs();
}

}  // namespace
