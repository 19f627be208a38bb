// What a screen plays: the edition's home music, the once-per-run intro, the
// track the session remembers, and the sound, music and hints switches.
#include <string>
#include <vector>

#include "app/Session.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "ui/TessavonLayerBase.h"
#include "UiFixture.h"

namespace {

// Drives a layer's music methods and switch handlers, then reads the result from two places: the
// calls recorded by the shared audio player and the track name held by the session. Tracks are
// requested and remembered under their .aac names, while the player is expected to receive the
// .mp3 path. Player, session and intro flag are shared between layers, so the fixture stops the
// intro and clears the recorded calls before each test starts counting.
const char* const kMarimba = "Assets/audio/music/map/MarimbaMapFinal.aac";
const char* const kIntro = "Assets/audio/music/background/Intro.aac";

class LayerMusic : public UiFixture {
protected:
    // The recorded calls are cleared last, so that nothing done during the setup, such as stopping
    // the intro, is counted by a test.
    void SetUp() override {
        UiFixture::SetUp();
        writeAsset("Assets/audio/music/map/MarimbaMapFinal.mp3", "music");
        writeAsset("Assets/audio/music/background/Intro.mp3", "music");
        writeAsset("Assets/audio/sounds/bleep.mp3", "bleep");
        layer_ = TessavonLayerBase::create();
        sceneWith(layer_);
        layer_->stopIntroMusic();  // the intro flag lives for the whole run
        AudioPlayer::getInstance()->clearCalls();
    }
    // The tracks started looping, in order.
    static std::vector<std::string> loops() {
        std::vector<std::string> paths;
        for (const AudioPlayer::Call& call : AudioPlayer::getInstance()->calls()) {
            // Both conditions are needed: they leave out one-shot sounds and every operation other
            // than play. The list is a history since the last clearing, so a track that has since
            // stopped stays in it.
            if (call.op == "play" && call.loop) paths.push_back(call.path);
        }
        return paths;
    }
    // One-shot sounds (the bleep) may still be playing.
    static int loopingCount() {
        // Looks at the sounds alive now, in contrast to the history above; a stopped track no
        // longer counts.
        int count = 0;
        for (int id : AudioPlayer::getInstance()->soundIds()) count += AudioPlayer::getInstance()->isLooping(id) ? 1 : 0;
        return count;
    }
    // Reads the session's string without a null check, relying on an empty string when no track is
    // remembered.
    static std::string remembered() { return Session::getSharedInstance()->getBackgroundMusic()->text(); }

    TessavonLayerBase* layer_ = nullptr;
};

TEST_F(LayerMusic, HomeMusicFollowsTheEdition) {
    layer_->playHomeMusic();
    EXPECT_EQ(loops(), (std::vector<std::string>{"Assets/audio/music/map/MarimbaMapFinal.mp3"}));
    EXPECT_EQ(remembered(), kMarimba);

    // Both package names lead to the intro track instead of the map track used by the fixture's
    // default edition.
    for (const char* package : {"com.tessavon.quazzle_2_mp", "com.tessavon.quazzle"}) {
        DesktopJavaSideConfig edition = DesktopJavaSide::instance().config();
        edition.packageName = package;
        DesktopJavaSide::instance().setConfig(edition);
        // The track is stopped and the record cleared before each round. Both rounds expect the
        // same track, so a leftover entry from the first could hide a missing start in the second.
        layer_->stopBackgroundMusic();
        AudioPlayer::getInstance()->clearCalls();
        layer_->playHomeMusic();
        EXPECT_EQ(loops(), (std::vector<std::string>{"Assets/audio/music/background/Intro.mp3"})) << package;
        EXPECT_EQ(remembered(), kIntro);
    }
}

TEST_F(LayerMusic, TheIntroStartsOnceHoweverManyScreensAskForIt) {
    // This layer never enters the scene, yet it can hold back a second start and stop what the
    // first layer began. The intro flag therefore belongs to no single layer.
    TessavonLayerBase* other = TessavonLayerBase::create();
    layer_->playIntroMusic();
    other->playIntroMusic();
    EXPECT_EQ(loops().size(), 1u);
    other->stopIntroMusic();
    EXPECT_EQ(loopingCount(), 0);
    AudioPlayer::getInstance()->clearCalls();
    // With the intro already stopped the player is not even called. The stop also frees the flag,
    // so the next request starts the track again.
    layer_->stopIntroMusic();  // nothing to stop
    EXPECT_TRUE(AudioPlayer::getInstance()->calls().empty());
    layer_->playIntroMusic();
    EXPECT_EQ(loops().size(), 1u);
}

// Switching off stops the sound but keeps the remembered name, and switching on plays from that
// name. Forgetting the track on the way off would leave nothing to restart.
TEST_F(LayerMusic, TheMusicSwitchStartsTheRememberedTrackAgain) {
    layer_->playBackgroundMusic(BoxedString::create(kIntro));
    layer_->onMusicClicked(nullptr);  // off
    EXPECT_EQ(loopingCount(), 0);
    EXPECT_EQ(bleeps(), 1);
    AudioPlayer::getInstance()->clearCalls();
    layer_->onMusicClicked(nullptr);  // on again
    EXPECT_EQ(loops(), (std::vector<std::string>{"Assets/audio/music/background/Intro.mp3"}));
    EXPECT_EQ(loopingCount(), 1);
}

// Stopping alone would not be enough: the remembered name must also become empty, or the music
// switch could bring the old track back.
TEST_F(LayerMusic, ShuffleWithoutATrackStopsTheMusicAndRemembersNone) {
    layer_->playBackgroundMusic(BoxedString::create(kIntro));
    layer_->shufflePlayBackgroundMusic();
    EXPECT_EQ(loopingCount(), 0);
    EXPECT_EQ(remembered(), "");
}

TEST_F(LayerMusic, TheSoundSwitchSilencesEffectsAndTheHintsSwitchFlips) {
    layer_->onSoundClicked(nullptr);  // the bleep sounds before the switch goes off
    EXPECT_EQ(bleeps(), 1);
    layer_->playSound(BoxedString::create("Assets/audio/sounds/bleep.aac"));
    layer_->onHintsClicked(nullptr);
    EXPECT_EQ(bleeps(), 1);
    // Switching on makes no bleep of its own, because the sound is still off when the click is
    // handled. The count goes from 1 to 2 only through the playSound call after it.
    layer_->onSoundClicked(nullptr);
    layer_->playSound(BoxedString::create("Assets/audio/sounds/bleep.aac"));
    EXPECT_EQ(bleeps(), 2);

    // Read afresh here, since the earlier click has already flipped the hints once.
    const bool hints = TessavonUtil::getSharedInstance()->isHintsEnabled();
    layer_->onHintsClicked(nullptr);
    EXPECT_NE(TessavonUtil::getSharedInstance()->isHintsEnabled(), hints);
}

}  // namespace
