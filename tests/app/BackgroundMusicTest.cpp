/*
 * Runs background music and sound effect requests through TessavonUtil and checks them against the
 * calls that AudioPlayer records. SetUp stops leftover music, reloads the switches and empties the
 * record, so a test sees just the calls it causes. Tests that need a fade call runScene() first
 * and then advance frames with tick(), because the fade lives on the running scene. The helpers
 * filter the record by operation name, or confirm that a single track is still looping and is the
 * one util reports.
 */
#include "AppFixture.h"

#include <cmath>

#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"

namespace {

// Callers pass .aac names, while the assets registered in SetUp and the paths expected in play
// calls end in .mp3. Tests passing these constants therefore also cover the change of extension.
const char* const kTrackA = "Assets/audio/music/forest.aac";
const char* const kTrackB = "Assets/audio/music/castle.aac";
const char* const kTrackC = "Assets/audio/music/cave.aac";

class BackgroundMusicTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        for (const char* file : {"Assets/audio/music/forest.mp3", "Assets/audio/music/castle.mp3",
                                 "Assets/audio/music/cave.mp3", "Assets/audio/sounds/bleep.mp3",
                                 "Assets/audio/sounds/pop.mp3"}) {
            addAsset(file);
        }
        // Stopping comes before clearCalls(), so a stop caused by the previous test's music is not
        // counted here. Reloading the settings also starts the audio engine again if an earlier
        // test ended it.
        util()->stopBackgroundMusic();  // the singleton outlives each test
        util()->refreshAudioSettings();
        audio()->clearCalls();
    }

    TessavonUtil* util() { return TessavonUtil::getSharedInstance(); }
    AudioPlayer* audio() { return AudioPlayer::getInstance(); }
    static BoxedString* box(const char* text) { return BoxedString::create(text); }

    // Returns copies in the order the calls were made, so a result stays usable after
    // clearCalls(). A test that compares before and after has to call this again, as the vector
    // does not follow later calls.
    std::vector<AudioPlayer::Call> callsOf(const std::string& op) const {
        std::vector<AudioPlayer::Call> out;
        for (const auto& call : AudioPlayer::getInstance()->calls())
            if (call.op == op) out.push_back(call);
        return out;
    }
    std::vector<std::string> ops() const {
        std::vector<std::string> out;
        for (const auto& call : AudioPlayer::getInstance()->calls()) out.push_back(call.op);
        return out;
    }
    // Only one looping track, and it is this one.
    void expectOnlyLooping(const std::string& path) {
        // Counts over all known sound ids, not just the current one, so an old track left looping
        // beside the new one gives 2 and fails.
        int looping = 0;
        for (int id : audio()->soundIds()) {
            if (audio()->isLooping(id)) ++looping;
        }
        EXPECT_EQ(looping, 1);
        ASSERT_TRUE(audio()->isLooping(util()->getBackgroundAudioId()));
        // Needs at least one play call since the last clearCalls(). Only the latest is compared,
        // so earlier tracks in the record do no harm. An ASSERT failing here leaves this helper
        // only; the calling test goes on.
        const auto plays = callsOf("play");
        ASSERT_FALSE(plays.empty());
        EXPECT_EQ(plays.back().path, path);
        EXPECT_EQ(plays.back().id, util()->getBackgroundAudioId());
    }
};

TEST_F(BackgroundMusicTest, FirstTrackStartsAtOnceLoopingAtFullVolume) {
    runScene();
    util()->playBackgroundMusic(box(kTrackA));
    const auto plays = callsOf("play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "Assets/audio/music/forest.mp3");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[0].volume, 1.0f);
    EXPECT_EQ(util()->getBackgroundAudioId(), plays[0].id);
    EXPECT_TRUE(audio()->isLooping(plays[0].id));
}

TEST_F(BackgroundMusicTest, TheSameTrackDoesNotRestart) {
    runScene();
    util()->playBackgroundMusic(box(kTrackA));
    const int id = util()->getBackgroundAudioId();
    // Clearing after the first start means any call recorded from here on, even a volume change,
    // counts as a restart.
    audio()->clearCalls();
    util()->playBackgroundMusic(box(kTrackA));
    util()->playBackgroundMusicImmediate(box(kTrackA), false);
    // Sixty frames are about one second, twice the length of a fade, so a switch wrongly scheduled
    // by either request would have shown up by now.
    tick(60);
    EXPECT_TRUE(audio()->calls().empty());
    EXPECT_EQ(util()->getBackgroundAudioId(), id);
}

TEST_F(BackgroundMusicTest, AnotherTrackFadesTheOldOneOutInFiftyStepsThenStartsTheNewOne) {
    runScene();
    util()->playBackgroundMusic(box(kTrackA));
    const int oldId = util()->getBackgroundAudioId();
    audio()->clearCalls();

    util()->playBackgroundMusic(box(kTrackB));
    EXPECT_TRUE(audio()->calls().empty());  // the fade runs on the scene, from the next frame
    // Stops at the first play call, and after 60 frames at the latest, so a fade that never ends
    // fails the checks below instead of looping forever.
    for (int frame = 0; frame < 60 && callsOf("play").empty(); ++frame) tick();

    const auto volumes = callsOf("setVolume");
    ASSERT_EQ(volumes.size(), 50u);
    for (std::size_t k = 0; k < volumes.size(); ++k) {
        EXPECT_EQ(volumes[k].id, oldId);
        // Step k sets 1 - k/50: step 0 sets 1.0, step 25 sets 0.5 and step 49 sets 0.02. Silence
        // comes from the stop that follows, not from a step at volume 0.
        EXPECT_FLOAT_EQ(volumes[k].volume, 1.0f - static_cast<float>(k) / 50.0f) << "step " << k;
    }
    // Fixes the whole order: fifty volume steps, then stop, then play. The old track must be
    // stopped before the new one starts, so the two never sound together.
    std::vector<std::string> expected(50, "setVolume");
    expected.push_back("stop");
    expected.push_back("play");
    EXPECT_EQ(ops(), expected);
    EXPECT_EQ(callsOf("stop")[0].id, oldId);
    EXPECT_TRUE(callsOf("play")[0].loop);
    expectOnlyLooping("Assets/audio/music/castle.mp3");
    EXPECT_NE(util()->getBackgroundAudioId(), oldId);
}

TEST_F(BackgroundMusicTest, AGradualFadeTakesOneStepPerHundredthOfASecondOfEngineTime) {
    runScene();
    util()->playBackgroundMusic(box(kTrackA));
    audio()->clearCalls();
    util()->playBackgroundMusicImmediate(box(kTrackB), false);
    // A step starts every 0.01 s from the first frame; the frame clock
    // advances 16667 us a frame.
    for (int frame = 1; frame <= 29; ++frame) {
        tick();
        // Integer arithmetic in microseconds, plus one because the first step starts at time 0.
        // Frame 1 gives 16667 / 10000 + 1 = 2 steps, frame 3 gives 5 + 1 = 6 and frame 29 gives 48
        // + 1 = 49. One frame can therefore run several steps.
        const std::size_t started = std::min<std::size_t>(50, static_cast<std::size_t>(16667 * frame / 10000) + 1);
        ASSERT_EQ(callsOf("setVolume").size(), started) << "frame " << frame;
        ASSERT_TRUE(callsOf("play").empty()) << "frame " << frame;
    }
    // Frame 30 brings the clock to 500010 us. The last step, the stop and the start of the new
    // track all fall within this one frame.
    tick();  // 0.5 s reached
    EXPECT_EQ(callsOf("setVolume").size(), 50u);
    EXPECT_EQ(callsOf("stop").size(), 1u);
    expectOnlyLooping("Assets/audio/music/castle.mp3");
}

TEST_F(BackgroundMusicTest, ASecondSwitchDuringAFadeLeavesOnlyTheLastTrackLooping) {
    runScene();
    util()->playBackgroundMusic(box(kTrackA));
    util()->playBackgroundMusicImmediate(box(kTrackB), false);
    // After five frames 83335 us have passed, so nine of the fifty steps have started and the
    // second request arrives in the middle of the first fade.
    tick(5);
    util()->playBackgroundMusicImmediate(box(kTrackC), false);
    // Long enough for a full fade to run out after the second request. The test looks only at the
    // end state, so it does not fix whether castle is ever played in between.
    tick(60);
    expectOnlyLooping("Assets/audio/music/cave.mp3");
}

TEST_F(BackgroundMusicTest, TheNewTrackStartsEvenWhenMusicIsSwitchedOffDuringTheFade) {
    runScene();
    util()->playBackgroundMusic(box(kTrackA));
    util()->playBackgroundMusicImmediate(box(kTrackB), false);
    tick(3);
    util()->toggleMusicEnabled(box(kTrackB));  // off: stops the old track at once
    EXPECT_FALSE(util()->isMusicEnabled());
    // An id of -1 means that no background track is current. The fade already under way is not
    // cancelled by the toggle, and its end sets a new id below.
    EXPECT_EQ(util()->getBackgroundAudioId(), -1);
    tick(60);
    EXPECT_TRUE(audio()->isLooping(util()->getBackgroundAudioId()));
    EXPECT_EQ(callsOf("play").back().path, "Assets/audio/music/castle.mp3");
}

// No runScene() here, so there is nothing to run a fade on. The old track must still be stopped,
// which the check for a single looping track covers.
TEST_F(BackgroundMusicTest, WithoutARunningSceneTheSwitchHappensAtOnce) {
    util()->playBackgroundMusic(box(kTrackA));
    util()->playBackgroundMusic(box(kTrackB));
    EXPECT_EQ(callsOf("setVolume").size(), 0u);
    expectOnlyLooping("Assets/audio/music/castle.mp3");
}

TEST_F(BackgroundMusicTest, MusicOffPlaysNothingAndANullTrackStopsTheMusic) {
    runScene();
    util()->playBackgroundMusic(box(kTrackA));
    const int id = util()->getBackgroundAudioId();
    util()->playBackgroundMusic(nullptr);
    EXPECT_EQ(util()->getBackgroundAudioId(), -1);
    EXPECT_FALSE(audio()->isLooping(id));

    // Written straight to the store, past util, so refreshAudioSettings() has to follow for util
    // to pick the value up.
    SettingsStore::getInstance()->setBoolForKey("audio_music_status", false);
    util()->refreshAudioSettings();
    audio()->clearCalls();
    util()->playBackgroundMusic(box(kTrackA));
    tick(10);
    EXPECT_TRUE(audio()->calls().empty());
}

TEST_F(BackgroundMusicTest, TogglingMusicStoresTheSwitchAndStopsOrStartsTheTrack) {
    runScene();
    util()->playBackgroundMusic(box(kTrackA));
    util()->toggleMusicEnabled(box(kTrackA));
    // The fallback passed to getBoolForKey is the opposite of the expected value, so a key that
    // was never written fails the check. The read after the second toggle does the same with
    // false.
    EXPECT_FALSE(SettingsStore::getInstance()->getBoolForKey("audio_music_status", true));
    EXPECT_EQ(util()->getBackgroundAudioId(), -1);
    EXPECT_EQ(callsOf("stop").size(), 1u);
    util()->toggleMusicEnabled(box(kTrackA));
    EXPECT_TRUE(SettingsStore::getInstance()->getBoolForKey("audio_music_status", false));
    expectOnlyLooping("Assets/audio/music/forest.mp3");
}

// Neither call depends on a current track: with no music playing, both still reach the player, in
// this order.
TEST_F(BackgroundMusicTest, PauseAndResumeActOnEverySound) {
    util()->pauseBackgroundMusic();
    util()->unPauseBackgroundMusic();
    EXPECT_EQ(ops(), (std::vector<std::string>{"pauseAll", "resumeAll"}));
}

TEST_F(BackgroundMusicTest, EndingTheAudioSessionUncachesAndShutsTheEngineDown) {
    util()->endAudioSession();
    EXPECT_EQ(ops(), (std::vector<std::string>{"uncacheAll", "end"}));
    // Ending the session is not final. The next refreshAudioSettings() starts the engine again,
    // and SetUp relies on that for the test that follows.
    EXPECT_FALSE(audio()->isStarted());
    util()->refreshAudioSettings();
    EXPECT_TRUE(audio()->isStarted());
}

// ---- sound effects

TEST_F(BackgroundMusicTest, SoundEffectsPlayTheMp3OnceAtFullVolume) {
    // The lambdas capture nothing, so they convert to plain function pointers, and util is handed
    // in as the argument.
    struct EffectCase { const char* name; int (*play)(TessavonUtil*); const char* path; };
    const std::vector<EffectCase> cases = {
        {"sound", [](TessavonUtil* u) { return u->playSound(BoxedString::create("Assets/audio/sounds/pop.aac")); },
         "Assets/audio/sounds/pop.mp3"},
        {"bleep", [](TessavonUtil* u) { return u->playBleep(); }, "Assets/audio/sounds/bleep.mp3"},
        {"dialog",
         [](TessavonUtil* u) { return u->playDialogSound(BoxedString::create("Assets/audio/sounds/pop.aac")); },
         "Assets/audio/sounds/pop.mp3"},
        {"volume ignored",
         [](TessavonUtil* u) {
             // The volume of 0.2 is passed on purpose: the shared check below still expects the
             // sound to play at 1.0.
             return u->playSoundVolumePitchPan(BoxedString::create("Assets/audio/sounds/pop.aac"), 0.2f, 2.0f, 1.0f);
         },
         "Assets/audio/sounds/pop.mp3"},
    };
    for (const EffectCase& c : cases) {
        audio()->clearCalls();
        const int id = c.play(util());
        const auto plays = callsOf("play");
        ASSERT_EQ(plays.size(), 1u) << c.name;
        EXPECT_EQ(plays[0].path, c.path) << c.name;
        EXPECT_FALSE(plays[0].loop) << c.name;
        EXPECT_EQ(plays[0].volume, 1.0f) << c.name;
        EXPECT_EQ(id, plays[0].id) << c.name;
        // A real id is above zero, which keeps it apart from the two other answers: 0 when sound
        // is off and -1 when the file is missing.
        EXPECT_GT(id, 0) << c.name;
    }
}

TEST_F(BackgroundMusicTest, SoundOffAnswersZeroAndPlaysNothing) {
    util()->toggleSoundEnabled();
    EXPECT_FALSE(util()->isSoundEnabled());
    EXPECT_FALSE(util()->isSoundAndSwitchEnabled());
    EXPECT_FALSE(SettingsStore::getInstance()->getBoolForKey("audio_sound_status", true));
    EXPECT_EQ(util()->playBleep(), 0);
    EXPECT_EQ(util()->playDialogSound(box("Assets/audio/sounds/pop.aac")), 0);
    // The zero ids alone would not prove silence; the empty record shows that the player was never
    // asked to play.
    EXPECT_TRUE(callsOf("play").empty());
    util()->toggleSoundEnabled();
    EXPECT_TRUE(util()->isSoundEnabled());
}

TEST_F(BackgroundMusicTest, AMissingSoundIsLoggedAndAnswersMinusOne) {
    // Drops lines logged during setup, so the matches below come from these two requests. The
    // logged path is the .mp3 one, so the extension is changed before the file is looked up.
    logLines_.clear();
    EXPECT_EQ(util()->playSound(box("Assets/audio/sounds/missing.aac")), -1);
    EXPECT_TRUE(logged("Not sure why this file is not found: Assets/audio/sounds/missing.mp3"));
    EXPECT_EQ(util()->playDialogSound(box("Assets/audio/sounds/gone.aac")), -1);
    EXPECT_TRUE(logged("Not sure why this file is not found: Assets/audio/sounds/gone.mp3"));
}

TEST_F(BackgroundMusicTest, SwitchesAreReadFromTheStore) {
    SettingsStore* store = SettingsStore::getInstance();
    store->setBoolForKey("audio_music_status", false);
    store->setBoolForKey("audio_sound_status", false);
    store->setBoolForKey("system_hints_status", false);
    util()->refreshAudioSettings();
    EXPECT_FALSE(util()->isMusicEnabled());
    EXPECT_FALSE(util()->isSoundEnabled());
    EXPECT_FALSE(util()->isHintsEnabled());
    util()->toggleHintsEnabled();
    EXPECT_TRUE(util()->isHintsEnabled());
    EXPECT_TRUE(store->getBoolForKey("system_hints_status", false));
    // With the store emptied, the three switches fall back to on after the reload.
    store->clear();
    util()->refreshAudioSettings();
    EXPECT_TRUE(util()->isMusicEnabled());
    EXPECT_TRUE(util()->isSoundEnabled());
    EXPECT_TRUE(util()->isHintsEnabled());
}

}  // namespace
