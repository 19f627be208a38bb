/*
 * Drives the shared audio player through its public calls and checks the ids it gives out, the
 * state of each sound and the record it keeps of the calls. The fixture binds the engine thread,
 * resets the player and writes tiny files for play to find. A derived fixture moves the director's
 * clock to show when one-shot sounds end. The player, the director and the sound-length registry
 * are shared by the whole process, so what one test leaves in them could reach the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "engine/AudioPlayer.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/SceneDirector.h"
#include "TempAssetFolder.h"

namespace {

class AudioPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the first play, which aborts on any thread other than the bound one.
        EngineThread::bindToCurrentThread();
        audio()->reset();
        // The files must exist, since play refuses a missing one. One byte is enough because the
        // tests check bookkeeping, not sound.
        assets_.write("Assets/audio/music/forest.mp3", "x");
        assets_.write("Assets/audio/music/castle.mp3", "x");
        assets_.write("Assets/audio/sounds/bleep.mp3", "x");
    }
    void TearDown() override { audio()->reset(); }
    static AudioPlayer* audio() { return AudioPlayer::getInstance(); }
    TempAssetFolder assets_;
};

TEST_F(AudioPlaybackTest, PlayingGivesDistinctIdsAndKeepsLoopAndVolume) {
    EXPECT_FALSE(audio()->isStarted());
    int music = audio()->play("Assets/audio/music/forest.mp3", true, 1.0f);
    int bleep = audio()->play("Assets/audio/sounds/bleep.mp3");
    EXPECT_TRUE(audio()->isStarted());  // started lazily by the first play
    ASSERT_GT(music, 0);
    // Ids rise from one play to the next, which is what lets a later test compare them by size.
    ASSERT_GT(bleep, music);
    EXPECT_TRUE(audio()->isLooping(music));
    EXPECT_FALSE(audio()->isLooping(bleep));
    EXPECT_EQ(audio()->getState(music), AudioPlayer::State::PLAYING);
    EXPECT_FLOAT_EQ(audio()->getVolume(bleep), 1.0f);
    EXPECT_EQ(audio()->playedPaths(),
              (std::vector<std::string>{"Assets/audio/music/forest.mp3", "Assets/audio/sounds/bleep.mp3"}));
}

TEST_F(AudioPlaybackTest, StoppedAndInvalidIdsAreNotLooping) {
    int music = audio()->play("Assets/audio/music/forest.mp3", true);
    audio()->stop(music);
    EXPECT_FALSE(audio()->isLooping(music));
    EXPECT_EQ(audio()->getState(music), AudioPlayer::State::NONE);
    EXPECT_FALSE(audio()->isLooping(AudioPlayer::INVALID_ID));
    // A stopped sound reads as volume zero, not as the last volume it had.
    EXPECT_FLOAT_EQ(audio()->getVolume(music), 0.0f);
    // A new sound never takes the stopped one's id.
    EXPECT_NE(audio()->play("Assets/audio/music/forest.mp3", true), music);
}

TEST_F(AudioPlaybackTest, UnplayableSoundsAnswerMinusOneAndAreStillRecorded) {
    struct Case {
        const char* name;
        std::string path;
        bool markUnplayable;
    };
    const std::vector<Case> cases = {
        {"missing file", "Assets/audio/sounds/none.mp3", false},
        {"marked unplayable", "Assets/audio/sounds/bleep.mp3", true},
        {"empty path", "", false},
        {"the .aac original is not looked up under .mp3", "Assets/audio/sounds/bleep.aac", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the record, so each case must find exactly the one call it makes.
        audio()->reset();
        if (c.markUnplayable) audio()->setUnplayable(c.path);
        EXPECT_EQ(audio()->play(c.path, true), AudioPlayer::INVALID_ID);
        EXPECT_EQ(audio()->playingCount(), 0u);
        // Stops the test here if nothing was recorded, before calls()[0] is read. A refused play
        // still leaves its path in the record, with the invalid id.
        ASSERT_EQ(audio()->calls().size(), 1u);
        EXPECT_EQ(audio()->calls()[0].path, c.path);
        EXPECT_EQ(audio()->calls()[0].id, AudioPlayer::INVALID_ID);
    }
}

TEST_F(AudioPlaybackTest, PauseAndResumeActOnEverySound) {
    int a = audio()->play("Assets/audio/music/forest.mp3", true);
    int b = audio()->play("Assets/audio/sounds/bleep.mp3");
    audio()->pauseAll();
    EXPECT_EQ(audio()->getState(a), AudioPlayer::State::PAUSED);
    EXPECT_EQ(audio()->getState(b), AudioPlayer::State::PAUSED);
    EXPECT_TRUE(audio()->isLooping(a));  // a paused track is still the background track
    audio()->resumeAll();
    EXPECT_EQ(audio()->getState(a), AudioPlayer::State::PLAYING);
    EXPECT_EQ(audio()->getState(b), AudioPlayer::State::PLAYING);
}

TEST_F(AudioPlaybackTest, VolumeIsClampedAndUnknownIdsAreIgnored) {
    struct Case {
        const char* name;
        // The cases run in order on the same sound, each replacing the volume the one before it
        // left.
        float requested;
        float kept;
    };
    const std::vector<Case> cases = {
        {"in range", 0.25f, 0.25f},
        {"above one", 2.0f, 1.0f},
        {"negative", -0.5f, 0.0f},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    int music = audio()->play("Assets/audio/music/forest.mp3", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio()->setVolume(music, c.requested);
        EXPECT_FLOAT_EQ(audio()->getVolume(music), c.kept);
    }
    // An id that was never given out changes nothing: no sound is added and none is lost.
    audio()->setVolume(music + 100, 0.5f);
    EXPECT_EQ(audio()->playingCount(), 1u);
    // The volume passed to play is clamped like the one passed to setVolume.
    int loud = audio()->play("Assets/audio/sounds/bleep.mp3", false, 2.0f);
    EXPECT_FLOAT_EQ(audio()->getVolume(loud), 1.0f);
}

// The record is what the player heard: each call with the sound it reached
// (its path, or none) and the volume the sound was given, not the one asked.
TEST_F(AudioPlaybackTest, TheRecordShowsWhatEachCallDidToWhichSound) {
    int old = audio()->play("Assets/audio/music/forest.mp3", true);
    // Drops the first play from the record but leaves its sound running, so the expected list
    // begins with setVolume.
    audio()->clearCalls();
    audio()->setVolume(old, 0.5f);
    audio()->setVolume(old, 3.0f);
    audio()->stop(old);
    audio()->setVolume(old, 0.25f);  // stopped: reaches no sound
    audio()->stop(old);
    int next = audio()->play("Assets/audio/music/castle.mp3", true, -1.0f);
    struct Expected {
        const char* op;
        std::string path;
        int id;
        float volume;
    };
    // A call that reaches a sound records the volume it got, so 3.0 becomes 1.0 and -1.0 becomes
    // 0.0. The setVolume after the stop reaches none, so there is nothing to clamp for and its
    // 0.25 is recorded as asked, without a path.
    const std::vector<Expected> expected = {
        {"setVolume", "Assets/audio/music/forest.mp3", old, 0.5f},
        {"setVolume", "Assets/audio/music/forest.mp3", old, 1.0f},
        {"stop", "Assets/audio/music/forest.mp3", old, 0.0f},
        {"setVolume", "", old, 0.25f},
        {"stop", "", old, 0.0f},
        {"play", "Assets/audio/music/castle.mp3", next, 0.0f},
    };
    const auto& calls = audio()->calls();
    // The sizes must agree before the loop reads both lists by the same index.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].op, expected[i].op);
        EXPECT_EQ(calls[i].path, expected[i].path);
        EXPECT_EQ(calls[i].id, expected[i].id);
        EXPECT_FLOAT_EQ(calls[i].volume, expected[i].volume);
    }
    EXPECT_EQ(audio()->getState(old), AudioPlayer::State::NONE);
    EXPECT_FLOAT_EQ(audio()->getVolume(next), 0.0f);
    EXPECT_EQ(audio()->soundIds(), (std::vector<int>{next}));
}

TEST_F(AudioPlaybackTest, EndStopsEverythingAndTheNextPlayStartsAgain) {
    int a = audio()->play("Assets/audio/music/forest.mp3", true);
    audio()->uncacheAll();
    EXPECT_EQ(audio()->getState(a), AudioPlayer::State::PLAYING);  // uncaching does not stop sounds
    EXPECT_EQ(audio()->cachedFileCount(), 0u);
    audio()->end();
    EXPECT_FALSE(audio()->isStarted());
    EXPECT_FALSE(audio()->isLooping(a));
    EXPECT_EQ(audio()->playingCount(), 0u);
    // Numbering goes on across end, so an id kept from before cannot name a new sound by accident.
    EXPECT_GT(audio()->play("Assets/audio/sounds/bleep.mp3"), a);
    EXPECT_TRUE(audio()->isStarted());
}

TEST_F(AudioPlaybackTest, StopAllLeavesNoSound) {
    audio()->play("Assets/audio/music/forest.mp3", true);
    audio()->play("Assets/audio/sounds/bleep.mp3");
    audio()->stopAll();
    EXPECT_EQ(audio()->playingCount(), 0u);
    EXPECT_TRUE(audio()->soundIds().empty());
}

// ---- one-shot sounds end by themselves

class OneShotSounds : public AudioPlaybackTest {
protected:
    void SetUp() override {
        AudioPlaybackTest::SetUp();
        ImageSizeRegistry::getInstance()->clear();
    }
    void TearDown() override {
        ImageSizeRegistry::getInstance()->clear();
        AudioPlaybackTest::TearDown();
    }
    // Engine time passes in frames of the director's clock.
    static void pass(std::int64_t micros) { SceneDirector::getInstance()->tick(micros); }
};

TEST_F(OneShotSounds, AnEffectEndsAfterItsLengthAndALoopPlaysOn) {
    struct Case {
        const char* name;
        std::string registeredAs;  // empty: length unknown
        float seconds;
        // How long the effect must play: the registered seconds in microseconds, or the player's
        // own default when no length is registered.
        std::int64_t lengthMicros;
    };
    const std::string path = "Assets/audio/sounds/bleep.mp3";
    const std::vector<Case> cases = {
        {"length registered by path", path, 0.5f, 500'000},
        {"length registered by full path", FileAccess::getInstance()->fullPathForFilename(path), 0.75f, 750'000},
        {"length unknown", "", 0.0f, AudioPlayer::kUnknownSoundLengthMicros},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio()->reset();
        ImageSizeRegistry::getInstance()->clear();
        // Registered before play, by the asset path or by the full path it resolves to; either
        // must be found for the same sound.
        if (!c.registeredAs.empty()) ImageSizeRegistry::getInstance()->registerSoundLength(c.registeredAs, c.seconds);
        int music = audio()->play("Assets/audio/music/forest.mp3", true);
        int effect = audio()->play(path);
        // Pins the end to the microsecond: with a length of 0.5 s the effect still plays at 499999
        // us and is gone at 500000. The looping music has no end and plays on through another
        // minute.
        pass(c.lengthMicros - 1);
        EXPECT_EQ(audio()->getState(effect), AudioPlayer::State::PLAYING);
        EXPECT_EQ(audio()->playingCount(), 2u);
        pass(1);
        EXPECT_EQ(audio()->getState(effect), AudioPlayer::State::NONE);
        EXPECT_FLOAT_EQ(audio()->getVolume(effect), 0.0f);
        EXPECT_EQ(audio()->soundIds(), (std::vector<int>{music}));
        pass(60'000'000);
        EXPECT_EQ(audio()->getState(music), AudioPlayer::State::PLAYING);
    }
    EXPECT_LT(AudioPlayer::kUnknownSoundLengthMicros, 10'000'000);  // a short one
}

TEST_F(OneShotSounds, PausedTimeDoesNotCount) {
    ImageSizeRegistry::getInstance()->registerSoundLength("Assets/audio/sounds/bleep.mp3", 1.0f);
    int effect = audio()->play("Assets/audio/sounds/bleep.mp3");
    pass(400'000);
    audio()->pauseAll();
    pass(5'000'000);
    EXPECT_EQ(audio()->getState(effect), AudioPlayer::State::PAUSED);
    audio()->resumeAll();
    // 400000 us before the pause and 599999 after it make 999999, one short of the registered
    // second. The five seconds spent paused would have ended the sound long before if they
    // counted.
    pass(599'999);
    EXPECT_EQ(audio()->getState(effect), AudioPlayer::State::PLAYING);
    pass(1);
    EXPECT_EQ(audio()->getState(effect), AudioPlayer::State::NONE);
    EXPECT_EQ(audio()->playingCount(), 0u);
}

TEST_F(OneShotSounds, AThousandEffectsLeaveOnlyTheMusicPlaying) {
    int music = audio()->play("Assets/audio/music/forest.mp3", true);
    for (int i = 0; i < 1000; ++i) {
        // No length is registered, so each effect gets the default one and many overlap. An effect
        // that never ended would stay in the count for good.
        audio()->play("Assets/audio/sounds/bleep.mp3");
        pass(16'667);
    }
    // Longer than the default length, which the first test of this fixture holds below ten
    // seconds, so even the last effect is over.
    pass(10'000'000);
    EXPECT_EQ(audio()->playingCount(), 1u);
    EXPECT_EQ(audio()->soundIds(), (std::vector<int>{music}));
    EXPECT_TRUE(audio()->isLooping(music));
}

TEST(AudioPlaybackDeathTest, PlayingFromAnotherThreadAborts) {
    // This test has no fixture, so it binds the thread itself. The play then comes from a second
    // thread inside the death test's child process, and the abort ends that process and not the
    // test run.
    EngineThread::bindToCurrentThread();
    EXPECT_DEATH(std::thread([] { AudioPlayer::getInstance()->play("Assets/audio/sounds/bleep.mp3"); }).join(),
                 "engine-thread");
}

}  // namespace
