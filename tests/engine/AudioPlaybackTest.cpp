#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "engine/AudioPlayer.h"
#include "engine/EngineThread.h"
#include "TempAssetFolder.h"

namespace {

class AudioPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineThread::bindToCurrentThread();
        audio()->reset();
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
        audio()->reset();
        if (c.markUnplayable) audio()->setUnplayable(c.path);
        EXPECT_EQ(audio()->play(c.path, true), AudioPlayer::INVALID_ID);
        EXPECT_EQ(audio()->playingCount(), 0u);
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
    audio()->setVolume(music + 100, 0.5f);
    EXPECT_EQ(audio()->playingCount(), 1u);
    int loud = audio()->play("Assets/audio/sounds/bleep.mp3", false, 2.0f);
    EXPECT_FLOAT_EQ(audio()->getVolume(loud), 1.0f);
}

TEST_F(AudioPlaybackTest, FadeStepsReachTheOldTrackInOrder) {
    int old = audio()->play("Assets/audio/music/forest.mp3", true);
    audio()->clearCalls();
    for (int step = 0; step < 50; ++step) audio()->setVolume(old, 1.0f - step / 50.0f);
    audio()->stop(old);
    int next = audio()->play("Assets/audio/music/castle.mp3", true);
    const auto& calls = audio()->calls();
    ASSERT_EQ(calls.size(), 52u);
    for (int step = 0; step < 50; ++step) {
        EXPECT_EQ(calls[step].op, "setVolume");
        EXPECT_EQ(calls[step].id, old);
        EXPECT_FLOAT_EQ(calls[step].volume, 1.0f - step / 50.0f);
    }
    EXPECT_NEAR(calls[49].volume, 0.02f, 1e-6f);  // the last step leaves the old track nearly silent
    EXPECT_EQ(calls[50].op, "stop");
    EXPECT_EQ(calls[51].path, "Assets/audio/music/castle.mp3");
    EXPECT_TRUE(audio()->isLooping(next));
    EXPECT_FALSE(audio()->isLooping(old));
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

TEST(AudioPlaybackDeathTest, PlayingFromAnotherThreadAborts) {
    EngineThread::bindToCurrentThread();
    EXPECT_DEATH(std::thread([] { AudioPlayer::getInstance()->play("Assets/audio/sounds/bleep.mp3"); }).join(),
                 "engine-thread");
}

}  // namespace
