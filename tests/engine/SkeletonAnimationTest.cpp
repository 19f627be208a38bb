// The skeleton animator on the stepped engine clock: loading, tracks,
// listeners at their frames, queued entries, skins and slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodeTestScene.h"
#include "engine/FileAccess.h"
#include "engine/NodeTreeDump.h"
#include "engine/SkeletonAnimator.h"

namespace {

// Runs the animator on fixture files and turns its callbacks into text lines. A test calls
// addHero(), then startCounting(), sets its animations, steps the clock and compares the lines in
// `calls`, which pins both the order and the frame of each callback.
class SkeletonAnimation : public NodeTestScene {
protected:
    void SetUp() override {
        NodeTestScene::SetUp();
        // Skeleton names such as "hero/hero.json" are relative to this folder. Q2_TESTS_DIR has to
        // be a string macro supplied by the build.
        FileAccess::getInstance()->setSearchPaths({std::string(Q2_TESTS_DIR) + "/engine/fixtures/skeletons/"});
    }

    // The hero fixture at scale 0.5 in the running scene, recording every callback.
    SkeletonAnimator* addHero() {
        SkeletonAnimator* hero = SkeletonAnimator::create("hero/hero.json", "hero/hero.atlas", 0.5f);
        if (hero == nullptr) return nullptr;
        // The recorders capture the fixture itself. A test that sets a listener of its own
        // afterwards uses it in place of the recorder of that kind.
        hero->setStartListener([this](SkeletonTrackEntry* e) { record("start", e); });
        hero->setCompleteListener([this](SkeletonTrackEntry* e) { record("complete", e); });
        hero->setEndListener([this](SkeletonTrackEntry* e) { record("end", e); });
        hero->setEventListener([this](SkeletonTrackEntry* e, const SkeletonEvent& ev) {
            record("event " + ev.name + " " + std::to_string(ev.intValue), e);
        });
        // Tracks advance only while the node is in the running scene, so without this no callback
        // would come.
        scene_->addChild(hero);
        return hero;
    }

    // "frame: what track name"
    void record(const std::string& what, SkeletonTrackEntry* e) {
        // For example, "36: event hit 26 0 attack" is frame 36, event "hit" with int value 26, on
        // track 0, playing "attack".
        calls.push_back(std::to_string(director()->getTotalFrames() - startFrame) + ": " + what + " " +
                        std::to_string(e->getTrackIndex()) + " " + e->getAnimationName());
    }
    // Makes the next stepped frame number 1. Without the call, frames are counted from the
    // director's own zero.
    void startCounting() { startFrame = director()->getTotalFrames(); }

    std::vector<std::string> calls;
    std::uint64_t startFrame = 0;
};

TEST_F(SkeletonAnimation, LoadsAtItsScaleWithTheFigureBoxAroundItsOrigin) {
    SkeletonAnimator* hero = addHero();
    ASSERT_NE(hero, nullptr);
    hero->setPosition(PointF(500, 100));
    EXPECT_EQ(hero->getContentSize(), SizeF(60, 80));
    // The origin is the middle of the bottom edge: x runs from 500 - 30 = 470 for a width of 60,
    // and y starts at the position itself.
    EXPECT_EQ(hero->getBoundingBox(), RectF(470, 100, 60, 80));
    hero->setScaleX(-2.0f);  // mirrored: the box stays positive
    // Scaling by -2 doubles the width to 120, so the left edge is 500 - 60 = 440.
    EXPECT_EQ(hero->getBoundingBox(), RectF(440, 100, 120, 80));
    EXPECT_TRUE(hero->hasAnimation("attack"));
    // Animation names are case-sensitive.
    EXPECT_FALSE(hero->hasAnimation("Attack"));
    EXPECT_FLOAT_EQ(hero->getAnimationDuration("attack"), 1.2f);
    // -1 marks an unknown name, since 0 is a valid duration.
    EXPECT_EQ(hero->getAnimationDuration("fly"), -1.0f);
    EXPECT_EQ(hero->getSkeletonData()->getAtlasPages(), std::vector<std::string>{"hero.png"});
}

TEST_F(SkeletonAnimation, MissingFilesGiveNullAndOneLogLine) {
    struct Case {
        const char* json;
        const char* atlas;
        const char* logged;
    };
    // Each case pairs one missing file with one that exists, so the log line has to name the right
    // one.
    for (const Case& c : {Case{"nobody/nobody.json", "hero/hero.atlas", "skeleton file not found: nobody/nobody.json"},
                          Case{"hero/hero.json", "hero/none.atlas", "atlas file not found: hero/none.atlas"}}) {
        AndroidLog::clear();
        EXPECT_EQ(SkeletonAnimator::create(c.json, c.atlas, 0.5f), nullptr) << c.json;
        ASSERT_EQ(logLinesTagged("SkeletonAnimator"), 1u) << c.json;
        EXPECT_NE(AndroidLog::lines().back().text.find(c.logged), std::string::npos) << AndroidLog::lines().back().text;
    }
}

// A plain TEST, because parsing works on texts alone and needs no scene or clock.
TEST(SkeletonDescription, MalformedTextsAreRefusedWithTheReason) {
    struct Case {
        const char* name;
        const char* json;
        const char* atlas;
        const char* reason;
    };
    // `reason` is a fragment the error must contain. An empty one accepts any message, because
    // find("") matches at once; the separate empty() check still demands that there is one.
    const Case cases[] = {
        {"not json", "{\"animations\": ", "page a.png", "offset"},
        {"not an object", "[1, 2]", "page a.png", ""},
        {"duration missing", R"({"animations": {"a": {}}})", "page a.png", ""},
        {"negative duration", R"({"animations": {"a": {"duration": -1}}})", "page a.png", "bad duration"},
        // Lengths that no float holds, or of more than an hour.
        {"duration past a float", R"({"animations": {"a": {"duration": 1e300}}})", "page a.png", "bad duration"},
        {"duration of days", R"({"animations": {"a": {"duration": 200000}}})", "page a.png", "outside 0 or 1e-06..3600"},
        // Shorter than the engine clock's step: no loop of it could be counted.
        {"a loop of 1e-30 s", R"({"animations": {"a": {"duration": 1e-30}}})", "page a.png",
         "\"duration\" is 1e-30, outside 0 or 1e-06..3600"},
        {"event time past a float",
         R"({"animations": {"a": {"duration": 1, "events": [{"time": -1e300, "name": "x"}]}}})", "page a.png",
         "outside the animation"},
        {"event past the end", R"({"animations": {"a": {"duration": 1, "events": [{"time": 2, "name": "x"}]}}})",
         "page a.png", "outside the animation"},
        {"event int of the wrong kind",
         R"({"animations": {"a": {"duration": 1, "events": [{"time": 0, "name": "x", "int": "3"}]}}})", "page a.png",
         ""},
        {"slot twice", R"({"slots": [{"name": "s"}, {"name": "s"}]})", "page a.png", "given twice"},
        {"skin of an unknown slot", R"({"skins": {"default": {"hat": ["cap"]}}})", "page a.png", "unknown slot"},
        {"negative bounds", R"({"bounds": {"width": -3, "height": 2}})", "page a.png", "negative bounds"},
        {"atlas without a page", "{}", "# nothing\n", "names no page"},
        {"atlas with another line", "{}", "page a.png\nsize: 2,2\n", "atlas line 2"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message from the case before cannot satisfy the
        // checks.
        std::string error;
        EXPECT_EQ(SkeletonData::parse(c.json, c.atlas, 1.0f, error), nullptr) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    // The scale is checked as well as the texts; only the refusal is tested here, not its wording.
    EXPECT_EQ(SkeletonData::parse("{}", "page a.png", 0.0f, error), nullptr) << "scale 0";
}

TEST_F(SkeletonAnimation, AOneShotRaisesItsEventsAndCompletesOnceAtItsFrames) {
    SkeletonAnimator* hero = addHero();
    startCounting();
    SkeletonTrackEntry* entry = hero->setAnimation(0, "attack", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(hero->getCurrent(0), entry);
    // After 35 frames the clock is at 583345 us, and after 36 at 600012, just past the hit; 72
    // frames give 1200024. The other 48 frames show that a finished one-shot raises nothing more.
    tick(120);
    // 1.2 s at 16667 us a frame: the hit at 0.6 s lands in frame 36, the end in frame 72.
    EXPECT_EQ(calls, (std::vector<std::string>{"1: start 0 attack", "1: event windup 1 0 attack",
                                               "36: event hit 26 0 attack", "72: event recover 2 0 attack",
                                               "72: complete 0 attack"}));
    EXPECT_EQ(hero->getCurrent(0), entry) << "a finished one-shot holds its last pose";
    // The clock has run for about 2 s, but the animation time stops at the duration.
    EXPECT_FLOAT_EQ(entry->getAnimationTime(), 1.2f);
}

// "blinking" lasts 0.5 s, which is 30 frames (500010 us), with its event at 0.25 s in frame 15.
TEST_F(SkeletonAnimation, ALoopCompletesEveryCycleAndAQueuedEntryTakesOverAtACycleEnd) {
    SkeletonAnimator* hero = addHero();
    startCounting();
    hero->setAnimation(0, "blinking", true);
    // Frame 40 is in the middle of the second cycle, so the queued entry has to wait for that
    // cycle to finish.
    tick(40);
    SkeletonTrackEntry* attack = hero->addAnimation(0, "attack", false);
    ASSERT_NE(attack, nullptr);
    EXPECT_NE(hero->getCurrent(0), attack) << "queued, not current yet";
    tick(30);
    // The handover takes place within frame 60, in a fixed order: the old entry completes and
    // ends, then the new one starts and raises its event at time 0 without waiting for another
    // frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"1: start 0 blinking", "15: event blink 3 0 blinking",
                                               "30: complete 0 blinking", "45: event blink 3 0 blinking",
                                               "60: complete 0 blinking", "60: end 0 blinking", "60: start 0 attack",
                                               "60: event windup 1 0 attack"}));
    EXPECT_EQ(hero->getCurrent(0), attack);
}

TEST_F(SkeletonAnimation, AQueuedEntryWaitsItsDelayAfterAFinishedOneShot) {
    SkeletonAnimator* hero = addHero();
    startCounting();
    hero->setAnimation(0, "death", false);
    tick(60);  // finished at frame 48
    // The delay counts from this call, not from the finish: 60 frames plus 0.5 s (30 frames) gives
    // frame 90. Counted from the finish at 0.8 s, it would have been frame 78.
    hero->addAnimation(0, "blinking", true, 0.5f);
    tick(40);
    // The old entry ends in the first frame after the new one is queued, so nothing is reported as
    // playing between 61 and 90. The next blink would fall in frame 105, past the 100 frames
    // stepped here.
    EXPECT_EQ(calls, (std::vector<std::string>{"1: start 0 death", "48: complete 0 death", "61: end 0 death",
                                               "90: start 0 blinking"}));
}

TEST_F(SkeletonAnimation, CallbacksOfOneLongFrameComeInTimeOrderAcrossTracks) {
    SkeletonAnimator* hero = addHero();
    // Track 1 is set first on purpose: the expected order must come from times and track numbers,
    // not from the order of the calls.
    hero->setAnimation(1, "blinking", true);
    hero->setAnimation(0, "attack", false);
    startCounting();
    director()->tick(1300000);  // one frame of 1.3 s
    // At equal times the lower track goes first, so both callbacks of track 0 at time 0 precede
    // the start of track 1. Within one track, an event at the very end comes before the
    // completion, as at 1.2 s.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "1: start 0 attack", "1: event windup 1 0 attack", "1: start 1 blinking",
                         "1: event blink 3 1 blinking",   // 0.25
                         "1: complete 1 blinking",        // 0.5
                         "1: event hit 26 0 attack",      // 0.6
                         "1: event blink 3 1 blinking",   // 0.75
                         "1: complete 1 blinking",        // 1.0
                         "1: event recover 2 0 attack",   // 1.2
                         "1: complete 0 attack",          // 1.2
                         "1: event blink 3 1 blinking"}));  // 1.25
}

// A loop far shorter than a frame must not stall the frame: at most 1000
// cycles are played through per frame, and the pose lands where the clock is.
TEST_F(SkeletonAnimation, ATinyLoopPlaysAtMostAThousandCyclesAFrame) {
    std::string error;
    SkeletonData* data = SkeletonData::parse(R"({"animations": {"flicker": {"duration": 0.00001}, "still": {"duration": 0}}})",
                                             "page a.png", 1.0f, error);
    ASSERT_NE(data, nullptr) << error;
    // Initialised from parsed data directly, so the test can use durations that no fixture file
    // has to provide.
    auto* figure = makeAutoreleasedWith<SkeletonAnimator>([&](SkeletonAnimator* s) { return s->initWithData(data); });
    ASSERT_NE(figure, nullptr);
    int completes = 0;
    figure->setCompleteListener([&](SkeletonTrackEntry*) { ++completes; });
    scene_->addChild(figure);
    SkeletonTrackEntry* flicker = figure->setAnimation(0, "flicker", true);
    SkeletonTrackEntry* still = figure->setAnimation(1, "still", true);
    // 100000 us over a 10 us loop is 10,000 cycles, ten times what one frame may play.
    director()->tick(100000);  // 0.1 s: 10,000 cycles of the flicker
    EXPECT_EQ(flicker->getCompletedCount(), 1000);
    EXPECT_EQ(still->getCompletedCount(), 1) << "a loop of no length completes once a frame";
    // The limit holds for each track on its own: 1000 from the flicker plus 1 from the still loop.
    EXPECT_EQ(completes, 1001);
    // Only the callbacks are limited; the track time takes in the whole frame.
    EXPECT_NEAR(flicker->getTrackTime(), 0.1f, 1e-4f);
    director()->tick(100000);
    EXPECT_EQ(flicker->getCompletedCount(), 2000);
    EXPECT_EQ(still->getCompletedCount(), 2);
}

// Played for long, a short loop counts more cycles than an int holds
// (3e9 in a frame of 30,000 s): it goes on a thousand cycles a frame, its
// events with it, the pose where the clock is.
TEST_F(SkeletonAnimation, AShortLoopPlayedForLongGoesOnAsBefore) {
    std::string error;
    SkeletonData* data = SkeletonData::parse(
        R"({"animations": {"flicker": {"duration": 0.00001, "events": [{"name": "flash", "time": 0}]}}})", "page a.png",
        1.0f, error);
    ASSERT_NE(data, nullptr) << error;
    auto* figure = makeAutoreleasedWith<SkeletonAnimator>([&](SkeletonAnimator* s) { return s->initWithData(data); });
    ASSERT_NE(figure, nullptr);
    int flashes = 0;
    figure->setEventListener([&](SkeletonTrackEntry*, const SkeletonEvent&) { ++flashes; });
    scene_->addChild(figure);
    SkeletonTrackEntry* flicker = figure->setAnimation(0, "flicker", true);
    // The LL keeps the product out of int arithmetic: 3e10 microseconds is far more than a 32-bit
    // int holds.
    director()->tick(30000LL * 1000000);
    EXPECT_EQ(flicker->getCompletedCount(), 1000);
    EXPECT_EQ(flashes, 1000);
    EXPECT_FLOAT_EQ(flicker->getTrackTime(), 30000.0f);
    // Even an ordinary frame of 16667 us holds some 1666 cycles of this loop, so each of the two
    // frames reaches the limit and adds 1000.
    tick(2);
    EXPECT_EQ(flicker->getCompletedCount(), 3000);
    EXPECT_EQ(flashes, 3000);
    // Near 30000 a float moves in steps of about 0.002, hence the wide tolerance for an advance of
    // 0.033 s.
    EXPECT_NEAR(flicker->getTrackTime(), 30000.0f + 2 * 0.016667f, 0.01f);
    // The track time as a float is coarser than the whole 10 us loop, so the exact pose cannot be
    // predicted from it. What must hold is that the animation time stays from 0 up to, but not
    // including, the duration.
    EXPECT_GE(flicker->getAnimationTime(), 0.0f);
    EXPECT_LT(flicker->getAnimationTime(), 0.00001f);
}

TEST_F(SkeletonAnimation, EventsCarryTheirValues) {
    SkeletonAnimator* hero = addHero();
    std::vector<SkeletonEvent> seen;
    hero->setEventListener([&](SkeletonTrackEntry*, const SkeletonEvent& e) { seen.push_back(e); });
    hero->setAnimation(2, "attack", false);
    // Past the hit at 0.6 s and short of the end at 1.2 s, so exactly two events have come: the
    // one at time 0 and the hit.
    advance(0.7f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].name, "hit");
    EXPECT_EQ(seen[1].intValue, 26);
    EXPECT_FLOAT_EQ(seen[1].floatValue, 0.5f);
    EXPECT_EQ(seen[1].stringValue, "left");
    // The event's place within the animation, not the moment it was raised.
    EXPECT_FLOAT_EQ(seen[1].time, 0.6f);
}

TEST_F(SkeletonAnimation, TracksStandStillWhilePausedOrOutOfTheScene) {
    SkeletonAnimator* hero = addHero();
    SkeletonTrackEntry* entry = hero->setAnimation(0, "idle_breathing", true);
    tick(10);
    float before = entry->getTrackTime();
    director()->pause();
    tick(30);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), before) << "paused";
    director()->resume();
    // The scene's reference may be the only one, so the test holds its own while the node has no
    // parent, and lets go once the scene has it again.
    hero->retain();
    // Removed without cleanup. The node is out of the running scene, so the frames that follow
    // must not move its tracks.
    hero->removeFromParent(false);
    tick(30);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), before) << "not running";
    scene_->addChild(hero);
    hero->release();
    tick(1);
    // Playback goes on from the old track time by itself; no call to start it again is needed.
    EXPECT_GT(entry->getTrackTime(), before);

    // Removed with cleanup and added again, it still plays.
    hero->retain();
    hero->removeFromParent(true);
    scene_->addChild(hero);
    hero->release();
    before = entry->getTrackTime();
    tick(1);
    EXPECT_GT(entry->getTrackTime(), before);
}

TEST_F(SkeletonAnimation, ClearingCallsNothingAndReplacingReportsTheEndNextFrame) {
    SkeletonAnimator* hero = addHero();
    hero->setAnimation(0, "blinking", true);
    hero->setAnimation(1, "attack", false);
    tick(2);
    calls.clear();
    startCounting();
    // Clearing empties the track at once and owes no callback: "attack" gets no end line in the
    // next frame, while the replaced "blinking" does.
    hero->clearTrack(1);
    EXPECT_EQ(hero->getCurrent(1), nullptr);
    // Kept from before the replacement, so the test can check that the old entry goes inactive at
    // once, although its end is reported only in the next frame.
    SkeletonTrackEntry* replaced = hero->getCurrent(0);
    hero->setAnimation(0, "idle_breathing", true);
    EXPECT_FALSE(replaced->isActive());
    EXPECT_TRUE(calls.empty());
    tick(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"1: end 0 blinking", "1: start 0 idle_breathing"}));

    calls.clear();
    hero->setAnimation(0, "attack", false);  // an end is owed for idle_breathing...
    hero->clearTracks();                     // ...and dropped with the track
    tick(100);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(hero->setAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(hero->setAnimation(-1, "attack", true), nullptr);
    // Track numbers start at 0 and kMaxTracks itself is already out of range. A bad track number
    // gives null, just as an unknown animation name does.
    EXPECT_EQ(hero->setAnimation(SkeletonAnimator::kMaxTracks, "attack", true), nullptr);
}

TEST_F(SkeletonAnimation, ACompletionListenerMayReplaceItselfAndStartTheNextAnimation) {
    SkeletonAnimator* hero = addHero();
    SkeletonTrackEntry* peel = hero->setAnimation(0, "death", false);
    int fadingStarts = 0;
    // Adds 1 only for "blinking": the comparison gives a bool, which counts as 0 or 1. The start
    // of "death" is ignored.
    hero->setStartListener([&](SkeletonTrackEntry* e) { fadingStarts += e->getAnimationName() == "blinking"; });
    hero->setCompleteListener([&](SkeletonTrackEntry* e) {
        // Compares entries rather than names, so only the completion of this one playback triggers
        // the change.
        if (e != peel) return;
        hero->setAnimation(0, "blinking", true);
        // Clearing the listener from inside itself means the animator must keep the running
        // callable alive until it returns. Nothing captured is used after this line.
        hero->setCompleteListener(nullptr);  // removes itself while it runs
    });
    advance(0.8f);
    ASSERT_NE(hero->getCurrent(0), nullptr);
    EXPECT_EQ(hero->getCurrent(0)->getAnimationName(), "blinking");
    EXPECT_EQ(fadingStarts, 0) << "set during the frame: it starts in the next";
    tick(1);
    EXPECT_EQ(fadingStarts, 1);
    // Four loops of "blinking" complete here. Were the listener still called, it would have to
    // ignore them by the entry check above.
    advance(2.0f);  // no listener left to restart anything
    EXPECT_EQ(hero->getCurrent(0)->getAnimationName(), "blinking");
}

TEST_F(SkeletonAnimation, ANodeMayRemoveItselfFromItsOwnCallback) {
    SkeletonAnimator* hero = addHero();
    int completions = 0;
    hero->setCompleteListener([&](SkeletonTrackEntry*) {
        ++completions;
        // Drops the scene's reference while the animator is still calling back. It also runs a
        // second time, when the node has no parent any more.
        hero->removeFromParent();  // the last reference goes
    });
    hero->setAnimation(0, "blinking", true);
    hero->setAnimation(1, "blinking", true);  // a second completion in the same frame
    advance(0.6f);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    // Both tracks complete in the frame that reaches 0.5 s. The second callback still arrives, so
    // the node has to outlive the rest of its frame's callbacks after the scene has let it go.
    EXPECT_EQ(completions, 2);
}

TEST_F(SkeletonAnimation, TimeScalesSpeedUpAndFreeze) {
    SkeletonAnimator* hero = addHero();
    // Doubling the speed halves the real times: the blink at 0.25 s is due after 125000 us, which
    // frame 8 reaches (133336) and frame 7 does not (116669). The end comes in frame 15 instead of
    // 30.
    hero->setTimeScale(2.0f);
    startCounting();
    hero->setAnimation(0, "blinking", false);
    SkeletonTrackEntry* frozen = hero->setAnimation(1, "attack", false);
    // An entry has a scale of its own besides the node's. At 0 the track does not even start, so
    // neither its start nor its event at time 0 is recorded.
    frozen->setTimeScale(0.0f);
    tick(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"1: start 0 blinking", "8: event blink 3 0 blinking",
                                               "15: complete 0 blinking"}));
    EXPECT_FALSE(frozen->hasStarted());
}

TEST_F(SkeletonAnimation, SkinsAndSlotAttachmentsFollowWhatTheSkinsOffer) {
    SkeletonAnimator* hero = addHero();
    EXPECT_EQ(hero->getSlotAttachment("expressions"), "angry");
    EXPECT_FALSE(hero->setSlotAttachment("body", "body_blue")) << "no skin offers it yet";
    // The skin has to be set first: the same attachment was refused a line earlier and is accepted
    // after this.
    EXPECT_TRUE(hero->setSkin("blue"));
    EXPECT_TRUE(hero->setSlotAttachment("body", "body_blue"));
    // Choosing a skin adds to the default one and does not hide it.
    EXPECT_TRUE(hero->setSlotAttachment("expressions", "happy")) << "the default skin offers it";
    EXPECT_FALSE(hero->setSkin("green"));
    // A refused skin leaves the current one in place.
    EXPECT_EQ(hero->getSkinName(), "blue");
    EXPECT_FALSE(hero->setSlotAttachment("hat", "cap"));
    EXPECT_FALSE(hero->setSlotAttachment("expressions", "sleepy"));
    EXPECT_EQ(hero->getSlotAttachment("expressions"), "happy") << "a refused attachment changes nothing";

    hero->setAnimation(0, "idle_breathing", true);
    tick(2);
    EXPECT_FALSE(hero->areBonesInSetupPose());
    // Cleared before the reset so that no track is left posing the bones.
    hero->clearTracks();
    hero->setBonesToSetupPose();
    EXPECT_TRUE(hero->areBonesInSetupPose());
    EXPECT_EQ(hero->getSlotAttachment("body"), "body_blue") << "bones only";
    // Unlike setBonesToSetupPose(), this also puts the slots back, so "body_blue" and "happy" give
    // way to the attachments of the setup pose.
    hero->setToSetupPose();
    EXPECT_EQ(hero->getSlotAttachment("body"), "body");
    EXPECT_EQ(hero->getSlotAttachment("expressions"), "angry");
    EXPECT_TRUE(hero->setSlotAttachment("expressions", ""));
    EXPECT_EQ(hero->getSlotAttachment("expressions"), "");
}

TEST_F(SkeletonAnimation, TheTreeDumpShowsTheSkinAndWhatEachTrackPlays) {
    SkeletonAnimator* hero = addHero();
    hero->setName("doze");
    hero->setSkin("yellow");
    hero->setAnimation(0, "idle_breathing", true);
    hero->setAnimation(2, "attack", false);
    advance(0.25f);
    // The whole line is compared, so a change to the dump format shows up here. Tracks are listed
    // by number with their time, the empty track 1 is left out, and only looping entries carry
    // "(loop)".
    EXPECT_EQ(NodeTreeDump::describeNode(hero),
              "SkeletonAnimator name=\"doze\" tag=-1 pos=(0,0) size=(60,80) visible skeleton=\"hero/hero.json\" "
              "skin=\"yellow\" tracks=[0:idle_breathing(loop)@0.25 2:attack@0.25]");
}

}  // namespace
