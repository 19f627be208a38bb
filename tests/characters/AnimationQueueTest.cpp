// The animation catalogue and queue of a character: idle tracks, on-demand
// loops, queued one-shots and their callbacks, the surprise, and listeners
// of the integer events the skeleton's animations carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "characters/animation/AnimationData.h"
#include "characters/animation/AnimationDataCollection.h"
#include "characters/animation/AnimationEventCallbackData.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/SkeletonAnimator.h"

using charactertest::TestMonster;

namespace {

// Writes down the data it is called with.
class Listener : public RefCounted {
public:
    // The data arrives as a plain RefCounted, so it is cast back to a BoxedString. Null data and
    // data of another class both fail the cast and are recorded as "?", which still leaves one
    // entry for each call.
    void heard(RefCounted* data) {
        auto* text = dynamic_cast<BoxedString*>(data);
        calls.push_back(text != nullptr ? text->text() : "?");
    }
    std::vector<std::string> calls;
};

class AnimationQueue : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        listener.reset(new Listener());
        // The RefPtr took its own reference in reset(). Giving up the one from new leaves it the
        // sole owner, so the listener goes when the fixture does.
        listener->release();
    }
    RefPtr<Listener> listener;
};

// Follows the two numbers that tracks are known by. A new loop returns the top track after it was
// added, one past the index it plays on: with "idle" on 0 and "eyes" on 1, "magic" plays on index
// 2 and returns 3, and "walk3" plays on 3 and returns 4.
TEST_F(AnimationQueue, IdleAnimationsOwnTheFirstTracksAndEachNewLoopTakesTheNext) {
    TestMonster* made = monster(PointF(1, 1));
    EXPECT_EQ(playing(made, 0), "idle");
    EXPECT_EQ(playing(made, 1), "eyes");
    EXPECT_EQ(made->playAnimationLoop("magic", true), 3);
    EXPECT_EQ(playing(made, 2), "magic");
    EXPECT_EQ(made->playAnimationLoop("walk3", true), 4);
    EXPECT_EQ(playing(made, 3), "walk3");
    // For a loop that is already running, the result is its own index, 2, and no track is added,
    // so the top track stays at 4.
    EXPECT_EQ(made->playAnimationLoop("magic", true), 2) << "a running loop gives its track";
    EXPECT_EQ(made->getTopTrack(), 4);

    made->stopAnimation("magic");
    EXPECT_EQ(posedBy(made, 2), "");
    made->stopAnimation("travel");  // not looping: only forgotten
    EXPECT_EQ(playing(made, 3), "walk3");

    // "eyes" survives this call because it is marked as able to play at any time. Clearing it
    // takes the setup pose below.
    made->stopIdleAnimations();
    EXPECT_EQ(playing(made, 0), "");
    EXPECT_EQ(playing(made, 1), "eyes") << "can always play";
    // Clears the tracks and the memory of running loops, but not the count of tracks. "walk3"
    // therefore counts as new afterwards and goes on top of the old 4, which gives 5.
    made->setToSetupPose();
    EXPECT_EQ(posedBy(made, 1), "");
    EXPECT_EQ(posedBy(made, 3), "");
    EXPECT_EQ(made->getTopTrack(), 4) << "the top track never goes down";
    EXPECT_EQ(made->playAnimationLoop("walk3", true), 5) << "the setup pose forgot every loop";
}

TEST_F(AnimationQueue, OneShotsShareTheLastTrackOnceEveryTrackIsTaken) {
    TestMonster* made = monster(PointF(1, 1));
    // The highest index a track can have. A one-shot is not remembered as a running loop, so
    // asking for "walk3" again and again takes a new track each time. The loop below relies on
    // that to reach the last track.
    const int last = SkeletonAnimator::kMaxTracks - 1;
    while (made->getTopTrack() < last) made->playAnimationLoop("walk3", false);
    EXPECT_EQ(playing(made, last - 1), "walk3");
    // With the top track at its limit, the result and the index played on are the same number, and
    // the next one-shot replaces this one instead of moving up.
    EXPECT_EQ(made->playAnimationLoop("magic", false), last);
    EXPECT_EQ(playing(made, last), "magic");
    EXPECT_EQ(made->playAnimationLoop("walk3", false), last);
    EXPECT_EQ(playing(made, last), "walk3") << "the newest one-shot takes the shared track";
    EXPECT_EQ(made->getTopTrack(), last);
}

TEST_F(AnimationQueue, AQueuedAnimationCallsBackOnTheFrameAfterItHasPlayed) {
    TestMonster* made = monster(PointF(1, 1));
    tick(5);
    // Queued animations wait for the end of the idle animation's current round. Restarting it
    // here, after five frames of play, makes that wait a known length for the steps below.
    made->stopOtherAnimationsAndStartLoop("idle", true);  // track 0 starts a fresh breath
    // Both entries are queued while the breath still runs, so neither starts here. Each carries
    // its own text, which shows later whose callback came and in what order.
    made->enqueueAnimationForEventWithLifeStatusWithTargetWithSelectorWithData(
        kHealthChangeAnimation, kWounded, listener.get(), selector_object(Listener::heard),
        BoxedString::create("wounded shown"));
    made->enqueueAnimationForEventWithLifeStatusWithTargetWithSelectorWithData(
        kHealthChangeAnimation, kBadlyWounded, listener.get(), selector_object(Listener::heard),
        BoxedString::create("badly wounded shown"));
    advance(1.05f);  // the breath ends: the first plays
    EXPECT_EQ(playing(made, 2), "wounded");
    // Long enough for "wounded" to end. Its callback and the start of "badly_wounded" both fall
    // within this step, on the same track 2, while the idle track stays empty as long as the queue
    // has work.
    advance(0.5f);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"wounded shown"});
    EXPECT_EQ(playing(made, 2), "badly_wounded") << "the next one follows at once";
    EXPECT_EQ(playing(made, 0), "");
    advance(0.55f);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"wounded shown", "badly wounded shown"}));
    EXPECT_EQ(playing(made, 0), "idle") << "an empty queue brings the idle animations back";
}

// Nothing is catalogued for an attack, so the request never enters the queue. The callback still
// comes, but one frame later and not from inside the enqueue call, so a caller can finish its own
// work first.
TEST_F(AnimationQueue, AnAnimationTheCatalogueLacksOnlyCallsBackOnTheNextFrame) {
    TestMonster* made = monster(PointF(1, 1));
    made->enqueueAnimationForEventWithLifeStatusWithTargetWithSelectorWithData(
        kAttackAnimation, kHealthy, listener.get(), selector_object(Listener::heard), BoxedString::create("none"));
    EXPECT_TRUE(made->getAnimationQueue()->empty());
    EXPECT_TRUE(listener->calls.empty());
    tick();
    EXPECT_EQ(listener->calls, std::vector<std::string>{"none"});
}

// The surprise replaces "eyes" on track 1 and stops "idle" on track 0. No idle round is left to
// wait for, so the queued animation plays on track 2 without a single tick in between. The null
// target and selector ask for no callback.
TEST_F(AnimationQueue, AfterTheSurpriseEveryQueuedAnimationStartsAtOnce) {
    TestMonster* made = monster(PointF(1, 1));
    tick(3);
    made->showSurprise();
    EXPECT_EQ(playing(made, 1), "surprised") << "on the track of the blink animation";
    EXPECT_EQ(playing(made, 0), "");
    made->enqueueAnimationForEventWithLifeStatusWithTargetWithSelectorWithData(kHealthChangeAnimation, kWounded,
                                                                             nullptr, nullptr, nullptr);
    EXPECT_EQ(playing(made, 2), "wounded");
}

TEST_F(AnimationQueue, ACharacterWithoutIdleAnimationsPlaysQueuedOnesAtOnceOnTrackZero) {
    // Registers a death animation and nothing idle. The using declaration keeps the
    // initCharacter() without arguments visible, which the override with an int would otherwise
    // hide from the call below.
    struct Bare : TestMonster {
        using SkeletonCharacter::initCharacter;
        bool initCharacter(int) override {
            setName(BoxedString::create("monster"));
            addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus("death", false, kHealthChangeAnimation, kDead);
            onAfterInit(false);
            return true;
        }
    };
    RefPtr<Bare> made(new Bare());
    made->release();
    ASSERT_TRUE(made->init());
    made->initCharacter();
    made->addToParentZ(static_cast<SceneNode*>(board_), 1);
    // No idle animation has claimed a track, so the first free index is 0 and the queue has
    // nothing to wait for.
    EXPECT_EQ(made->getTopTrack(), 0);
    made->enqueueAnimationForEventWithLifeStatusWithTargetWithSelectorWithData(kHealthChangeAnimation, kDead, nullptr,
                                                                             nullptr, nullptr);
    EXPECT_EQ(playing(made.get(), 0), "death");
}

// Listeners are picked by the integer an event carries and called in the order they were added.
// Two entries share one target and the number 3 but differ in data, so the order can be read from
// the texts.
TEST_F(AnimationQueue, ASkeletonEventReachesItsListenersInOrderOnTheNextFrame) {
    TestMonster* made = monster(PointF(1, 1));
    RefPtr<Listener> other(new Listener());
    other->release();
    made->addEventListener(AnimationEventCallbackData::create(listener.get(), selector_object(Listener::heard), 3,
                                                              BoxedString::create("first")));
    made->addEventListener(AnimationEventCallbackData::create(other.get(), selector_object(Listener::heard), 7,
                                                              BoxedString::create("landed")));
    made->addEventListener(AnimationEventCallbackData::create(listener.get(), selector_object(Listener::heard), 3,
                                                              BoxedString::create("second")));
    made->playAnimationLoop("attack", false);
    // Passes 0.25 s with a little room for the frame by which the callback is put off. The next
    // step brings the total to 0.77 s, just past the second event.
    advance(0.27f);  // the event at 0.25 s carries 3
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(other->calls.empty());
    advance(0.5f);  // 0.75 s carries 7
    EXPECT_EQ(other->calls, std::vector<std::string>{"landed"});

    // Removal goes by target, so one call drops both entries of this listener. The attack is then
    // played past 0.25 s again, and the count has to stay at two.
    made->removeEventListenersForTarget(listener.get());
    made->playAnimationLoop("attack", false);
    advance(0.3f);
    EXPECT_EQ(listener->calls.size(), 2u) << "removed listeners hear nothing more";
}

TEST_F(AnimationQueue, TheCatalogueKeepsEachTypeInOrder) {
    RefPtr<AnimationDataCollection> catalogue(AnimationDataCollection::create());
    auto add = [&](const char* name, bool always, AnimationType type, LifeStatus status) {
        catalogue->addObject(AnimationData::create(BoxedString::create(name), always, type, status));
    };
    // A type nobody has added to yields null, not an empty array, so callers have to check before
    // they count.
    EXPECT_EQ(catalogue->getAllFor(kIdleAnimation), nullptr);
    EXPECT_EQ(catalogue->getBlinkAnimation(), nullptr);
    add("breathe", false, kIdleAnimation, kHealthy);
    add("blink", true, kIdleAnimation, kHealthy);
    add("glow", true, kIdleAnimation, kHealthy);
    add("fall", false, kHealthChangeAnimation, kDead);
    add("trip", false, kHealthChangeAnimation, kWounded);
    EXPECT_EQ(catalogue->getAllFor(kIdleAnimation)->count(), 3u);
    // The blink is the first idle animation that can always play: "breathe" comes earlier but
    // lacks the flag, and "glow" has the flag but comes later.
    EXPECT_EQ(catalogue->getBlinkAnimation()->getName()->text(), "blink");
    // Type and status both have to match. "fall" has the right type and comes first, but it is for
    // kDead, so the search goes on to "trip".
    EXPECT_EQ(catalogue->getByAndLifeStatus(kHealthChangeAnimation, kWounded)->getName()->text(), "trip");
    EXPECT_EQ(catalogue->getByAndLifeStatus(kHealthChangeAnimation, kBadlyWounded), nullptr);
    // The key is the type's number written as text.
    EXPECT_EQ(catalogue->getKeyFrom(kSurpriseAnimation), "5");
    EXPECT_EQ(catalogue->getAllFor(kSurpriseAnimation), nullptr);
    // Unlike getAllFor(), this call creates the missing array and keeps it. The null check above
    // therefore has to come first, and the same lookup below now finds an empty array.
    EXPECT_TRUE(catalogue->getAnimationDataFor(kSurpriseAnimation)->empty());
    EXPECT_NE(catalogue->getAllFor(kSurpriseAnimation), nullptr) << "made on first use";
}

}  // namespace
