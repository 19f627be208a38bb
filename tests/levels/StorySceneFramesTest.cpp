// A story scene playing its frames on the engine clock: blocking and
// non-blocking frames, pause and resume, hurried frames, late reports, the
// end through the story controller, and files or frames that are wrong.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "StoryFixture.h"
#include "app/TessavonUtil.h"
#include "board/controls/ControlsLayer.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "characters/CharacterContext.h"
#include "characters/heroes/Doze.h"
#include "characters/monsters/Zavuvu.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SkeletonAnimator.h"
#include "levels/TessavonFactory.h"
#include "levels/story/BaseSceneData.h"
#include "levels/story/StoryScene.h"
#include "levels/story/frames/BaseExecutor.h"
#include "levels/story/frames/SceneFrameExecutor.h"
#include "engine/GestureRecognizer.h"
#include "ui/LayerBaseNeighbours.h"

namespace {

// Writes small story files, plays them on the stepped engine clock and watches the frames left,
// the sounds asked for, the analytics events and the log. A frame that does not block leaves the
// list as soon as it has run or started, while a blocking one stays counted until it reports its
// end. That is why the number of frames left tells which frame is running. Stories examined while
// on stage close with a 30-second blocking delay, since an exhausted list ends the scene and the
// controller moves on. The parameterized suites further down share the helpers of the first
// fixture and add a table of cases.
const char* const kSetupDoze = R"({"type": "Setup", "characters": [{"name": "Doze", "positionX": 1, "positionY": 3}]})";

// Joins frame objects into the text of a JSON array. A text longer than the opening bracket means
// that a frame is already in it and a comma is due: two frames a and b give "[a, b]", and an empty
// list gives "[]".
std::string frames(std::initializer_list<std::string> list) {
    std::string text = "[";
    for (const std::string& frame : list) text += (text.size() > 1 ? ", " : "") + frame;
    return text + "]";
}

// Base of the suites in this namespace: reads the recorded audio and events back in a form that is
// easy to compare.
class StorySceneFrames : public StoryFixture {
protected:
    // Paths of the play calls in the order they were made, music and sound effects together.
    // Nothing is cleared here, so a test that plays several stories sees the sounds of all of
    // them.
    std::vector<std::string> audio() const {
        std::vector<std::string> calls;
        for (const AudioPlayer::Call& call : AudioPlayer::getInstance()->calls()) {
            // The buttons' bleep aside; the audio engine plays ".mp3" for ".aac" on this platform.
            if (call.op == "play" && call.path.find("bleep") == std::string::npos) calls.push_back(call.path);
        }
        return calls;
    }
    // Tells that the end event was sent at least once. A test that needs exactly one has to count
    // the events itself.
    bool ended(const std::string& name) const {
        for (const std::string& event : events()) {
            if (event == "Story/End/" + name) return true;
        }
        return false;
    }
    // Includes the blocking frame that is running now. The cast gives a signed number that
    // compares cleanly with the int arguments used here.
    int framesLeft(StoryScene* scene) const { return static_cast<int>(scene->getFrames()->count()); }
    // Frames until `left` frames are left: the seconds it took, -1 past the limit.
    float secondsUntilFramesLeft(StoryScene* scene, int left, float limit) {
        // Adds a sixtieth of a second for each tick, so the answer is no finer than that. If
        // several frames go within one tick the count can jump past the wanted number, and the
        // answer is then -1 as well.
        float elapsed = 0.0f;
        while (framesLeft(scene) > left && elapsed < limit) {
            tick();
            elapsed += 1.0f / 60.0f;
        }
        return framesLeft(scene) == left ? elapsed : -1.0f;
    }
    // Null before the first Setup has made scene data, and again after a Setup command has dropped
    // it.
    SkeletonCharacter* doze(StoryScene* scene) const {
        return scene->getSceneData() ? scene->getSceneData()->getCharacterWithName("Doze") : nullptr;
    }
};

TEST_F(StorySceneFrames, AnEmptyListEndsTheSceneOnEntry) {
    // Ending a scene makes the controller look for the learner's current row, so there has to be
    // one to move on to.
    makeCurrent("ZavoCaptureScene");
    writeStory("Empty", "[]");
    playStory("Empty");
    // The exact list also fixes the order: start, screen view, end, all before playStory returns.
    EXPECT_EQ(events(), (std::vector<std::string>{"Story/Start/Empty", "screen StoryMode_Empty", "Story/End/Empty"}));
    // The next scene was pushed while this one was being entered; one more frame makes it the
    // running scene.
    tick();
    EXPECT_EQ(mainLayerOf(running()), "VideoScene ZavoCaptureScene") << "the controller moved on";
    EXPECT_EQ(director()->getSceneCount(), 2u);
}

TEST_F(StorySceneFrames, FramesWithoutBlockingRunBackToBackWithinTheEntry) {
    writeStory("Sounds", frames({R"({"type": "PlaySound", "file": "ping.mp3"})",
                                 R"({"type": "ChangeBackgroundMusic", "file": "story.mp3"})",
                                 R"({"type": "PlaySound", "file": "thud.mp3"})",
                                 R"({"type": "UnlockAchievement"})"}));
    StoryScene* scene = playStory("Sounds");
    // playStory steps a single frame, so all four story frames ran within it. A list that took one
    // frame per tick would still have some left.
    EXPECT_EQ(framesLeft(scene), 0);
    EXPECT_TRUE(ended("Sounds"));
    // The frame type decides the folder: PlaySound looks under sounds and ChangeBackgroundMusic
    // under music, though both name just the file.
    EXPECT_EQ(audio(), (std::vector<std::string>{"Assets/audio/sounds/ping.mp3", "Assets/audio/music/story.mp3",
                                                 "Assets/audio/sounds/thud.mp3"}));
}

TEST_F(StorySceneFrames, TheMusicCommandNoneStopsTheMusic) {
    // This test looks at what is playing and not just at what was asked for, so it puts a file
    // behind the name.
    writeAsset("Assets/audio/music/story.mp3", "music");
    writeStory("Silence", frames({R"({"type": "ChangeBackgroundMusic", "file": "story.mp3"})",
                                  R"({"type": "TimeDelay", "inSeconds": 0.5, "isBlocking": true})",
                                  R"({"type": "ChangeBackgroundMusic", "command": "none"})",
                                  R"({"type": "TimeDelay", "inSeconds": 5, "isBlocking": true})"}));
    playStory("Silence");
    // The first delay holds the list here, which gives the test a moment to see the music playing
    // before the "none" command.
    ASSERT_EQ(AudioPlayer::getInstance()->playingCount(), 1u);
    // Past the half-second delay but well inside the five-second one, which ends at 5.5 s. The
    // scene is still on, so it is the command that stopped the music and not the scene's end.
    advance(1.5f);
    EXPECT_EQ(AudioPlayer::getInstance()->playingCount(), 0u);
}

struct EndCase {
    const char* name;
    const char* frame;
    float seconds;  // when the blocking frame reports its end
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class BlockingFrameEnds : public StorySceneFrames, public ::testing::WithParamInterface<EndCase> {};

// Checks the end from both sides of a window of 0.1 s. For the 0.7 s delay there are two frames
// left at 0.65 s and one at 0.75 s. The list starts with three, and Setup is gone by the time
// playStory returns.
TEST_P(BlockingFrameEnds, AfterItsAnimation) {
    const EndCase& c = GetParam();
    writeStory("Ends", frames({kSetupDoze, c.frame, R"({"type": "TimeDelay", "inSeconds": 30, "isBlocking": true})"}));
    StoryScene* scene = playStory("Ends");
    ASSERT_EQ(framesLeft(scene), 2);
    advance(c.seconds - 0.05f);
    EXPECT_EQ(framesLeft(scene), 2) << "still holding just before its end";
    advance(0.1f);
    EXPECT_EQ(framesLeft(scene), 1) << "ended on time";
}

// DisappearToRight and Capture give no "inSeconds": 3.5 s and 6 s are their own lengths. For Blink
// the 0.8 s cover all four blinks together; 0.8 s per blink would make 3.2 s.
INSTANTIATE_TEST_SUITE_P(
    Frames, BlockingFrameEnds,
    ::testing::Values(
        EndCase{"TimeDelay", R"({"type": "TimeDelay", "inSeconds": 0.7, "isBlocking": true})", 0.7f},
        EndCase{"AppearFromRight",
                R"({"type": "AppearFromRightAnimation", "character": "Doze", "inSeconds": 2, "isBlocking": true})", 2.0f},
        EndCase{"DisappearToRight", R"({"type": "DisappearToRightAnimation", "character": "Doze", "isBlocking": true})",
                3.5f},
        EndCase{"Capture", R"({"type": "CaptureAnimation", "character": "Doze", "isBlocking": true})", 6.0f},
        EndCase{"Fade", R"({"type": "FadeAnimation", "character": "Doze", "inSeconds": 1.5, "opacity": 0, "isBlocking": true})",
                1.5f},
        EndCase{"Blink", R"({"type": "BlinkAnimation", "character": "Doze", "inSeconds": 0.8, "blinks": 4, "isBlocking": true})",
                0.8f},
        EndCase{"Position",
                R"({"type": "PositionAnimation", "character": "Doze", "inSeconds": 1.2, "positionX": 4, "positionY": 3, "offsetY": 0, "isBlocking": true})",
                1.2f}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// Follows one character through three blocking moves. After Setup four frames are left, and each
// move that ends takes one away: 3, 2, then 1 for the closing delay.
TEST_F(StorySceneFrames, CharacterFramesTakeTheirCharacterWhereTheySay) {
    writeStory("Moves", frames({kSetupDoze,
                                R"({"type": "AppearFromRightAnimation", "character": "Doze", "inSeconds": 1, "isBlocking": true})",
                                R"({"type": "PositionAnimation", "character": "Doze", "inSeconds": 1, "positionX": 4, "positionY": 3, "offsetY": 0.5, "isBlocking": true})",
                                R"({"type": "CaptureAnimation", "character": "Doze", "isBlocking": true})",
                                R"({"type": "TimeDelay", "inSeconds": 30, "isBlocking": true})"}));
    StoryScene* scene = playStory("Moves");
    SkeletonCharacter* hero = doze(scene);
    ASSERT_NE(hero, nullptr);
    SceneNode* root = hero->getRootNode();
    // On a phone the character comes to (W - 2 w sx, H - 4 h sy) of its size as the frame starts, opaque.
    const RectF box = root->getBoundingBox();
    const PointF appear(kPhoneWidth - 2.0f * box.size.width * root->getScaleX(),
                        kPhoneHeight - 4.0f * box.size.height * root->getScaleY());
    // Made invisible here so that the 255 checked below can come only from the frame itself.
    root->setOpacity(0);
    // The tolerance of 0.02 s is just over one engine frame (about 0.017 s), so the move may end a
    // single tick early or late.
    EXPECT_NEAR(secondsUntilFramesLeft(scene, 3, 2.0f), 1.0f, 0.02f);
    EXPECT_NEAR(root->getPosition().x, appear.x, 0.5f);
    EXPECT_NEAR(root->getPosition().y, appear.y, 0.5f);
    EXPECT_EQ(root->getOpacity(), 255);

    EXPECT_NEAR(secondsUntilFramesLeft(scene, 2, 2.0f), 1.0f, 0.02f);
    // The offset is part of the grid conversion, so the expected point comes from the same land
    // call and is not worked out by hand.
    const PointF cell = scene->getLand()->grid2ContentCoordYWithOffsetY(4.0f, 3.0f, 0.5f);
    EXPECT_NEAR(root->getPosition().x, cell.x, 0.5f);
    EXPECT_NEAR(root->getPosition().y, cell.y, 0.5f);

    // Up by an eighth of the height in 3 s, then off to the right and up by half the height, fading out.
    const PointF start = root->getPosition();
    const float width = root->getContentSize().width;
    advance(3.0f);
    EXPECT_NEAR(root->getPosition().x, start.x, 0.5f);
    // The vertical tolerance is wider than the horizontal one: this is the turning point between
    // the legs, and a tick of the next one may already show.
    EXPECT_NEAR(root->getPosition().y, start.y + kPhoneHeight * 0.125f, 2.0f);
    EXPECT_NEAR(secondsUntilFramesLeft(scene, 1, 4.0f), 3.0f, 0.05f);
    // The target is a full content width beyond the right edge, so the character ends up off the
    // screen and does not stop at its border.
    EXPECT_NEAR(root->getPosition().x, kPhoneWidth + width, 0.5f);
    EXPECT_NEAR(root->getPosition().y, start.y + kPhoneHeight * 0.5f, 0.5f);
    EXPECT_EQ(root->getOpacity(), 0) << "captured out of sight";
    EXPECT_EQ(framesLeft(scene), 1);
}

TEST_F(StorySceneFrames, ANonBlockingFrameLetsTheNextOneStartWhileItsCharacterStillLeaves) {
    writeStory("Leaves", frames({kSetupDoze, R"({"type": "DisappearToRightAnimation", "character": "Doze"})",
                                 R"({"type": "TimeDelay", "inSeconds": 30, "isBlocking": true})"}));
    StoryScene* scene = playStory("Leaves");
    // Setup is done and the leaving frame went off the list when it started, so the one left is
    // the running delay.
    EXPECT_EQ(framesLeft(scene), 1) << "the delay runs at once";
    SceneNode* root = doze(scene)->getRootNode();
    const PointF start = root->getPosition();
    advance(1.0f);
    EXPECT_GT(root->getPosition().x, start.x) << "Doze is on his way";
    // Brings the time to 3.6 s, just past the 3.5 s this animation takes.
    advance(2.6f);
    const RectF box = root->getBoundingBox();
    EXPECT_NEAR(root->getPosition().x, kPhoneWidth + box.size.width, 0.5f);
    EXPECT_NEAR(root->getPosition().y, kPhoneHeight + box.size.height, 0.5f);
    EXPECT_EQ(root->getOpacity(), 0);
    // The report comes from an executor that is no longer the current one. If it counted, it would
    // end the 30-second delay and with it the whole scene.
    EXPECT_EQ(framesLeft(scene), 1) << "his end report changed nothing";
}

// Without a "character" the fade applies to the story layer itself, and blocking holds back the
// sound that follows.
TEST_F(StorySceneFrames, ABlockingFadeWithoutCharacterFadesTheWholeStoryLayer) {
    writeStory("Fade", frames({R"({"type": "FadeAnimation", "inSeconds": 1, "opacity": 0, "isBlocking": true})",
                               R"({"type": "PlaySound", "file": "ping.mp3"})",
                               R"({"type": "TimeDelay", "inSeconds": 30, "isBlocking": true})"}));
    StoryScene* scene = playStory("Fade");
    advance(0.5f);
    // Only the direction is checked half way, not an exact value: the fade has begun and is not
    // finished.
    EXPECT_GT(scene->getOpacity(), 0);
    EXPECT_LT(scene->getOpacity(), 255);
    EXPECT_TRUE(audio().empty());
    // The time is now 1.05 s, so the fade has ended and the list has gone on to the sound.
    advance(0.55f);
    EXPECT_EQ(scene->getOpacity(), 0);
    EXPECT_EQ(audio(), std::vector<std::string>{"Assets/audio/sounds/ping.mp3"});
}

TEST_F(StorySceneFrames, APauseOutsideABlockingFrameHoldsTheNextFrameUntilResume) {
    writeStory("Pause", frames({R"({"type": "TimeDelay", "inSeconds": 1, "isBlocking": true})",
                                R"({"type": "PlaySound", "file": "ping.mp3"})",
                                R"({"type": "TimeDelay", "inSeconds": 30, "isBlocking": true})"}));
    StoryScene* scene = playStory("Pause");
    // Asked while the delay blocks, but the engine is left running (no pause menu could be shown).
    EXPECT_TRUE(scene->shouldPauseImmediately());
    EXPECT_FALSE(director()->isPaused());
    // Passes the end of the one-second delay. The request made earlier takes effect here, between
    // two frames, and the sound stays in the list.
    advance(1.1f);
    EXPECT_TRUE(audio().empty()) << "the delay ended but the list waits";
    EXPECT_TRUE(director()->isPaused()) << "the scene froze before its next frame";
    EXPECT_FALSE(scene->getIsBlocked());
    // Resuming runs the waiting frame within this call: the sound is checked without stepping the
    // clock again.
    scene->onResumeClicked(nullptr);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(audio(), std::vector<std::string>{"Assets/audio/sounds/ping.mp3"});
}

TEST_F(StorySceneFrames, TheControlsLayersPauseButtonFreezesABlockingDelay) {
    int menus = 0;
    // Stands in for the pause menu with an empty node. The counter is captured by reference, so
    // this builder must not be called after the test has returned.
    LayerBaseNeighbours::setPauseMenuBuilder([&menus](const LayerBaseNeighbours::PauseMenuSelectors&, RefCounted*, int) {
        ++menus;
        return SceneNode::create();
    });
    writeStory("Button", frames({R"({"type": "TimeDelay", "inSeconds": 1, "isBlocking": true})",
                                 R"({"type": "PlaySound", "file": "ping.mp3"})",
                                 R"({"type": "TimeDelay", "inSeconds": 30, "isBlocking": true})"}));
    playStory("Button");
    // The controls are a child of the scene beside the story layer, so they are looked up by tag
    // on the running scene and not on the layer playStory answers.
    auto* controls = running()->getChildByTagAs<ControlsLayer>(StoryScene::kControlsLayerTag);
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(controls->getChildByTag(ControlsLayer::kForwardTag), nullptr);
    SceneNode* pause = controls->getChildByTag(TessavonLayerBase::kPauseButtonTag);
    ASSERT_NE(pause, nullptr);
    // A node's position is relative to its parent, so the parent converts it to world space;
    // convertToUI then turns that into the coordinates a touch arrives in.
    tap(director()->convertToUI(pause->getParent()->toWorldSpace(pause->getPosition())));
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(director()->isPaused());
    // Twice the length of the delay: had its clock kept running, the sound would have played by
    // now.
    advance(2.0f);
    EXPECT_TRUE(audio().empty());
    controls->onResumeClicked(nullptr);
    // Hardly any of the delay had passed before the tap, so nearly its whole second is still to
    // come after the resume.
    advance(1.1f);
    EXPECT_EQ(audio(), std::vector<std::string>{"Assets/audio/sounds/ping.mp3"});
}

TEST_F(StorySceneFrames, AHurriedDelayEndsASecondLaterAndItsOwnLateReportChangesNothing) {
    writeStory("Hurry", frames({R"({"type": "TimeDelay", "inSeconds": 10, "isBlocking": true})",
                                R"({"type": "TimeDelay", "inSeconds": 20, "isBlocking": true})",
                                R"({"type": "PlaySound", "file": "ping.mp3"})"}));
    StoryScene* scene = playStory("Hurry");
    advance(0.5f);
    // Holds the executor beyond its frame, because it is used again below after the scene has
    // moved on to the next one.
    RefPtr<SceneFrameExecutor> first(scene->getCurrentExecutor());
    first->finishNow();
    // Hurried at 0.5 s, the delay is due at 1.5 s and no longer at 10 s. This stops at 1.45 s and
    // the next step at 1.55 s, one on each side.
    advance(0.95f);
    EXPECT_EQ(framesLeft(scene), 3);
    advance(0.1f);
    EXPECT_EQ(framesLeft(scene), 2) << "ended one second after being hurried";
    SceneFrameExecutor* second = scene->getCurrentExecutor();
    // The time is now about 10.55 s. The second delay began near 1.5 s and runs for 20 s, so it
    // has to be still on.
    advance(9.0f);  // past the first delay's own end
    EXPECT_EQ(framesLeft(scene), 2);
    EXPECT_EQ(scene->getCurrentExecutor(), second);
    // A report from the ended executor that still reached the scene is ignored too.
    scene->endCurrentFrameAndContinueWithSceneDataExecutor(nullptr, nullptr, first.get());
    EXPECT_EQ(framesLeft(scene), 2);
    EXPECT_EQ(scene->getCurrentExecutor(), second);
    EXPECT_TRUE(audio().empty());
}

// A gesture on a running frame changes nothing, on frames where hurrying
// would show: each would end well before its time (an animation plays its
// rest three times faster, a delay ends a second later).
struct GestureCase {
    const char* name;
    const char* frame;
    float seconds;   // when the frame ends on its own
    bool walksDoze;  // to grid point (5, 3)
};
void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class GestureOnAFrame : public StorySceneFrames, public ::testing::WithParamInterface<GestureCase> {};

// Checks three moments after the gestures: half time, 0.1 s before the end and 0.1 s after it. For
// the 3 s walk these are 1.5, 2.9 and 3.1 s; a hurried walk would already end at about 1.33 s.
TEST_P(GestureOnAFrame, ChangesNothingOfIt) {
    const GestureCase& c = GetParam();
    writeStory("Swipe", frames({kSetupDoze, c.frame, R"({"type": "TimeDelay", "inSeconds": 30, "isBlocking": true})"}));
    StoryScene* scene = playStory("Swipe");
    SkeletonCharacter* hero = doze(scene);
    ASSERT_NE(hero, nullptr);
    // Read before the walk has got anywhere, as the half-way point below is worked out from it.
    const PointF from = hero->getRootNode()->getPosition();
    advance(0.5f);
    // The scene hands out its executor as the general type; onGesture and the two getters used
    // below are reached through BaseExecutor.
    auto* executor = dynamic_cast<BaseExecutor*>(scene->getCurrentExecutor());
    ASSERT_NE(executor, nullptr);
    BaseSceneData* data = scene->getSceneData();
    // One gesture moves by just 2 and the other two are long, along x and along y, so a near tap
    // and drags in both directions are covered.
    for (const PointF& end : {PointF(10, 12), PointF(400, 10), PointF(10, -300)}) {
        executor->onGesture(GestureRecognizer::recognise(PointF(10, 10), end));
    }
    EXPECT_EQ(executor->getScene(), scene);
    EXPECT_EQ(executor->getSceneData(), data);
    EXPECT_EQ(doze(scene), hero);
    // Takes off the 0.5 s already played, so a case has to last at least one second for this not
    // to turn negative.
    advance(c.seconds / 2.0f - 0.5f);
    const PointF to = scene->getLand()->grid2ContentCoordYWithOffsetY(5.0f, 3.0f, 0.0f);
    if (c.walksDoze) {
        // Half the distance at half the time holds because the walk has a constant speed and was
        // not sped up.
        EXPECT_NEAR(hero->getRootNode()->getPosition().x, (from.x + to.x) / 2.0f, 1.0f) << "half way at half time";
    }
    advance(c.seconds / 2.0f - 0.1f);
    EXPECT_EQ(framesLeft(scene), 2) << "not hurried";
    advance(0.2f);
    EXPECT_EQ(framesLeft(scene), 1) << "ended on its own time";
}

// The flag is set for the walk alone; the delay and the fade leave Doze where he stands, so there
// is no half-way point to check.
INSTANTIATE_TEST_SUITE_P(
    Frames, GestureOnAFrame,
    ::testing::Values(
        GestureCase{"TimeDelay", R"({"type": "TimeDelay", "inSeconds": 4, "isBlocking": true})", 4.0f, false},
        GestureCase{"Position",
                    R"({"type": "PositionAnimation", "character": "Doze", "inSeconds": 3, "positionX": 5, "positionY": 3, "offsetY": 0, "isBlocking": true})",
                    3.0f, true},
        GestureCase{"Fade", R"({"type": "FadeAnimation", "character": "Doze", "inSeconds": 2.5, "opacity": 0, "isBlocking": true})",
                    2.5f, false}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

TEST_F(StorySceneFrames, AHurriedAnimationPlaysItsRestThreeTimesFaster) {
    writeStory("Quick", frames({kSetupDoze,
                                R"({"type": "PositionAnimation", "character": "Doze", "inSeconds": 3, "positionX": 5, "positionY": 3, "offsetY": 0, "isBlocking": true})",
                                R"({"type": "TimeDelay", "inSeconds": 30, "isBlocking": true})"}));
    StoryScene* scene = playStory("Quick");
    advance(0.5f);
    scene->getCurrentExecutor()->finishNow();
    // The hurried walk is due at 0.5 + 2.5 / 3, about 1.33 s. This checks at 1.25 s and the next
    // step at 1.40 s.
    advance(0.75f);
    EXPECT_EQ(framesLeft(scene), 2) << "2.5 s left at three times the speed take 0.83 s";
    advance(0.15f);
    EXPECT_EQ(framesLeft(scene), 1);
    const PointF cell = scene->getLand()->grid2ContentCoordYWithOffsetY(5.0f, 3.0f, 0.0f);
    // Hurrying plays the rest of the move in less time and does not cut it short, so Doze still
    // arrives at his cell.
    EXPECT_NEAR(doze(scene)->getRootNode()->getPosition().x, cell.x, 0.5f);
}

TEST_F(StorySceneFrames, SetupPlacesDozeAtItsGridPointAndSkipsNamesItDoesNotKnow) {
    // "Gecko" has no position: an unknown name is passed over without its missing keys making the
    // frame malformed.
    writeStory("Cast", frames({R"({"type": "Setup", "characters": [{"name": "Doze", "positionX": 3, "positionY": 2}, {"name": "Gecko"}]})",
                               R"({"type": "TimeDelay", "inSeconds": 30, "isBlocking": true})"}));
    StoryScene* scene = playStory("Cast");
    SkeletonCharacter* hero = doze(scene);
    ASSERT_NE(hero, nullptr);
    const PointF at = scene->getLand()->grid2ContentPoint(3.0f, 2.0f);
    EXPECT_FLOAT_EQ(hero->getPosition().x, at.x);
    EXPECT_FLOAT_EQ(hero->getPosition().y, at.y);
    EXPECT_EQ(hero->getRootNode()->getParent(), scene);
    // Characters stand at z-order 3. Other tests in this suite count the characters on stage by
    // that number.
    EXPECT_EQ(hero->getRootNode()->getLocalZOrder(), 3);
    EXPECT_TRUE(hero->getIsSoundEffectDisabled());
    // One and not two: the skipped name leaves no empty entry behind.
    EXPECT_EQ(scene->getSceneData()->getCharacters()->count(), 1u);
}

TEST_F(StorySceneFrames, SetupPlacesZavuvuAtGridPointFiveThreeWhateverTheFrameSays) {
    // Asks for (1, 1), which is far enough from (5, 3) to show that the position in the frame is
    // not used.
    writeStory("Friend", frames({R"({"type": "Setup", "characters": [{"name": "Zavuvu", "positionX": 1, "positionY": 1}]})",
                                 R"({"type": "TimeDelay", "inSeconds": 30, "isBlocking": true})"}));
    StoryScene* scene = playStory("Friend");
    SkeletonCharacter* zavuvu = scene->getSceneData()->getCharacterWithName("Zavuvu");
    // A dynamic_cast of null gives null, so this covers both a missing character and one of the
    // wrong class.
    ASSERT_NE(dynamic_cast<Zavuvu*>(zavuvu), nullptr);
    const PointF at = scene->getLand()->grid2ContentPoint(5.0f, 3.0f);
    EXPECT_FLOAT_EQ(zavuvu->getPosition().x, at.x);
    EXPECT_FLOAT_EQ(zavuvu->getPosition().y, at.y);
    EXPECT_EQ(zavuvu->getRootNode()->getParent(), scene);
    EXPECT_EQ(zavuvu->getRootNode()->getLocalZOrder(), 3);
}

// The magician waits just beyond the top right corner for the frame that
// brings it in: wholly off the screen.
TEST_F(StorySceneFrames, SetupPutsTheDarkMagicianJustOffTheScreenAtTheTopRight) {
    writeStory("Magic", frames({R"({"type": "Setup", "characters": [{"name": "DarkMagician"}]})",
                                R"({"type": "TimeDelay", "inSeconds": 30, "isBlocking": true})"}));
    StoryScene* scene = playStory("Magic");
    SkeletonCharacter* magician = scene->getSceneData()->getCharacterWithName("DarkMagician");
    ASSERT_NE(magician, nullptr);
    SceneNode* root = magician->getRootNode();
    const RectF box = root->getBoundingBox();
    // With an empty box the position checks below would hold at the very corner and prove nothing,
    // so the size is checked first.
    ASSERT_GT(box.size.width, 0.0f);
    ASSERT_GT(box.size.height, 0.0f);
    // One full box beyond the corner in both directions. Even if the box reached back a whole
    // width from its position, its left edge would be at the screen's edge and not inside.
    EXPECT_FLOAT_EQ(root->getPosition().x, kPhoneWidth + box.size.width);
    EXPECT_FLOAT_EQ(root->getPosition().y, kPhoneHeight + box.size.height);
    EXPECT_GE(box.getMinX(), kPhoneWidth) << "right of the screen";
    EXPECT_GE(box.getMinY(), kPhoneHeight) << "and above it";
    EXPECT_EQ(root->getParent(), scene);
}

TEST_F(StorySceneFrames, SetupTakesACharacterRegisteredAppWideAsItIs) {
    // Registered before the story starts, because Setup looks for a character of that name when it
    // runs.
    RefPtr<SkeletonCharacter> registered(TessavonFactory::createCharacterInstance("Doze"));
    TessavonUtil::getSharedInstance()->addCharacterWithName(registered.get(), BoxedString::create("Doze"));
    writeStory("Known", frames({kSetupDoze, R"({"type": "TimeDelay", "inSeconds": 30, "isBlocking": true})"}));
    StoryScene* scene = playStory("Known");
    ASSERT_NE(scene->getSceneData(), nullptr);
    // The list is empty although the frame names Doze: a character found app-wide is neither
    // copied into the scene data nor added to the layer.
    EXPECT_EQ(scene->getSceneData()->getCharacters()->count(), 0u) << "not stored in the new scene data";
    EXPECT_EQ(registered->getRootNode()->getParent(), nullptr) << "nor placed";
}

// One command of a second Setup frame and whether the scene data outlives it.
struct CommandCase {
    const char* name;
    const char* command;
    bool keepsSceneData;
};
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class SetupCommand : public StorySceneFrames, public ::testing::WithParamInterface<CommandCase> {};

// The second Setup runs right after the first within the entry, so the outcome can be read as soon
// as playStory returns.
TEST_P(SetupCommand, TerminateKeepsTheSceneDataAnyOtherCommandDropsIt) {
    const CommandCase& c = GetParam();
    writeStory("Command", frames({kSetupDoze, std::string(R"({"type": "Setup", "command": ")") + c.command + "\"}",
                                  R"({"type": "TimeDelay", "inSeconds": 30, "isBlocking": true})"}));
    // The scene data the first Setup made, watched through the character it holds.
    StoryScene* scene = playStory("Command");
    EXPECT_EQ(scene->getSceneData() != nullptr, c.keepsSceneData);
    if (c.keepsSceneData) {
        EXPECT_NE(doze(scene), nullptr);
    }
    // Counts the characters by their z-order on the layer, because a lookup by name no longer
    // works once the scene data is gone.
    int onStage = 0;
    for (SceneNode* child : scene->getChildren()) onStage += child->getLocalZOrder() == 3 ? 1 : 0;
    EXPECT_EQ(onStage, 1) << "the characters stay as they are";
}

INSTANTIATE_TEST_SUITE_P(Commands, SetupCommand,
                         ::testing::Values(CommandCase{"Terminate", "Terminate", true},
                                           CommandCase{"Other", "Restart", false}),
                         [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST_F(StorySceneFrames, ChangeCharacterPutsANewDozeInTheOldOnesPlace) {
    writeStory("Change", frames({kSetupDoze, R"({"type": "ChangeCharacter", "character": "Doze", "state": "Happy_Doze"})",
                                 R"({"type": "TimeDelay", "inSeconds": 30, "isBlocking": true})"}));
    StoryScene* scene = playStory("Change");
    // The grid point kSetupDoze gave the first Doze. The ChangeCharacter frame carries no
    // position, so the new one can have it only from the old one.
    const PointF place = scene->getLand()->grid2ContentPoint(1.0f, 3.0f);
    auto* fresh = dynamic_cast<Doze*>(doze(scene));
    ASSERT_NE(fresh, nullptr);
    // The number that "Happy_Doze" stands for, which shows that the state reached the new
    // character.
    EXPECT_EQ(fresh->getState(), 2);
    EXPECT_FLOAT_EQ(fresh->getPosition().x, place.x);
    EXPECT_FLOAT_EQ(fresh->getPosition().y, place.y);
    EXPECT_EQ(fresh->getRootNode()->getParent(), scene);
    int onStage = 0;
    for (SceneNode* child : scene->getChildren()) onStage += child->getLocalZOrder() == 3 ? 1 : 0;
    // Two would mean that the new Doze was added while the old one still stood there.
    EXPECT_EQ(onStage, 1) << "the old Doze left the stage";
}

// A new Zavuvu takes the old one's place at the old one's size: a story
// scene's, whatever its state's pose.
TEST_F(StorySceneFrames, ChangeCharacterPutsANewZavuvuInTheOldOnesPlaceAtItsSize) {
    // The half-second delay keeps the change from happening within the entry, so the old Zavuvu
    // can be measured first.
    writeStory("Freed", frames({R"({"type": "Setup", "characters": [{"name": "Zavuvu"}]})",
                                R"({"type": "TimeDelay", "inSeconds": 0.5, "isBlocking": true})",
                                R"({"type": "ChangeCharacter", "character": "Zavuvu", "state": "TiedUp"})",
                                R"({"type": "TimeDelay", "inSeconds": 30, "isBlocking": true})"}));
    StoryScene* scene = playStory("Freed");
    // Keeps the old character alive after the scene lets go of it. It is questioned again below,
    // and a freed object's address could also be given to its replacement, which would spoil the
    // comparison of pointers.
    RefPtr<SkeletonCharacter> old(scene->getSceneData()->getCharacterWithName("Zavuvu"));
    ASSERT_NE(old.get(), nullptr);
    const float height = old->getCharacterNode()->getBoundingBox().size.height;
    const float rootScale = old->getRootNode()->getScale();
    EXPECT_NEAR(height, old->getSizeByContext(kSceneContext), 0.01f) << "a story scene's size";
    // Past the 0.5 s delay, so the change has run and the closing delay holds the scene.
    advance(0.6f);
    auto* fresh = dynamic_cast<Zavuvu*>(scene->getSceneData()->getCharacterWithName("Zavuvu"));
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, old.get());
    EXPECT_EQ(fresh->getState(), 1) << "tied up";
    EXPECT_NEAR(fresh->getCharacterNode()->getBoundingBox().size.height, height, 0.01f);
    // The height of the character node and the scale of the root are checked separately, since a
    // right height alone could hide two scales that cancel out.
    EXPECT_FLOAT_EQ(fresh->getRootNode()->getScale(), rootScale);
    const PointF place = scene->getLand()->grid2ContentPoint(5.0f, 3.0f);
    EXPECT_FLOAT_EQ(fresh->getPosition().x, place.x);
    EXPECT_FLOAT_EQ(fresh->getPosition().y, place.y);
    EXPECT_EQ(fresh->getRootNode()->getParent(), scene);
    EXPECT_EQ(fresh->getRootNode()->getLocalZOrder(), 3);
    // Leaving the stage takes away the character node and detaches the root; the object itself
    // lives on through the reference held above.
    EXPECT_EQ(old->getCharacterNode(), nullptr) << "the old one left the stage";
    EXPECT_EQ(old->getRootNode()->getParent(), nullptr);
}

TEST_F(StorySceneFrames, FramesThatCannotRunAreSkippedWithALogLine) {
    // Four frames fail in different ways: an unknown type, no type at all, a missing length and a
    // text where a number belongs. Three of them are marked as blocking, and a skipped frame must
    // not hold the list for an end that will not come.
    writeStory("Odd", frames({R"({"type": "Dance"})", R"({"isBlocking": true})",
                              R"({"type": "TimeDelay", "isBlocking": true})",
                              R"({"type": "FadeAnimation", "inSeconds": 1, "opacity": "half", "isBlocking": true})",
                              R"({"type": "PlaySound", "file": "ping.mp3"})"}));
    playStory("Odd");
    EXPECT_TRUE(logged("\"Odd\" has no executor for the frame type \"Dance\"; the frame is skipped"));
    EXPECT_TRUE(logged("\"Odd\" has no executor for the frame type \"(none)\""));
    EXPECT_TRUE(logged("the \"TimeDelay\" frame of \"Odd\" is malformed"));
    EXPECT_TRUE(logged("the \"FadeAnimation\" frame of \"Odd\" is malformed"));
    // Reaching the sound proves that the list went on past all four.
    EXPECT_EQ(audio(), std::vector<std::string>{"Assets/audio/sounds/ping.mp3"});
    EXPECT_TRUE(ended("Odd"));
}

// A length or count past its bounds makes the frame malformed, as a wrong key does.
TEST_F(StorySceneFrames, AFrameWhoseLengthOrCountIsPastItsBoundsIsSkipped) {
    const struct {
        const char* frame;
        const char* type;
    } cases[] = {
        {R"({"type": "TimeDelay", "inSeconds": 1e300, "isBlocking": true})", "TimeDelay"},
        {R"({"type": "TimeDelay", "inSeconds": -2, "isBlocking": true})", "TimeDelay"},
        {R"({"type": "BlinkAnimation", "character": "Doze", "inSeconds": 0.8, "blinks": 2000000, "isBlocking": true})",
         "BlinkAnimation"},
        {R"({"type": "FadeAnimation", "character": "Doze", "inSeconds": 7200, "opacity": 0, "isBlocking": true})",
         "FadeAnimation"},
    };
    // Gives every story its own name. The log and the events of earlier rounds are still there, so
    // with a shared name a later round could pass on an earlier one's lines.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const std::string story = "Long" + std::to_string(n++);
        // Setup comes first so that Doze exists: the blink and the fade are then refused for their
        // numbers and not for a missing character. The sound at the end shows that the list
        // continues.
        writeStory(story, frames({kSetupDoze, c.frame, R"({"type": "PlaySound", "file": "ping.mp3"})"}));
        playStory(story);
        EXPECT_TRUE(logged(std::string("the \"") + c.type + "\" frame of \"" + story + "\" is malformed"));
        EXPECT_TRUE(ended(story)) << "the frames after it ran";
    }
}

// The whole text of a story file, or null to leave the file out.
struct FileCase {
    const char* name;
    const char* text;  // null: no file
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class UnreadableStory : public StorySceneFrames, public ::testing::WithParamInterface<FileCase> {};

// A file that cannot be read gives an empty list, but unlike a valid "[]" it does not end the
// scene. The learner stays on it until the forward button is tapped.
TEST_P(UnreadableStory, PlaysNothingAndWaitsForTheForwardButtonWhichEndsItOnce) {
    const FileCase& c = GetParam();
    // The end goes through the controller, which needs a current row to find the scene that
    // follows.
    makeCurrent("StoryFixture");
    if (c.text != nullptr) writeStory("Broken", c.text);
    StoryScene* scene = playStory("Broken");
    EXPECT_TRUE(logged("the story scene \"Broken\" cannot be read"));
    // Two seconds without an end event tell this apart from the empty story, which ends as it is
    // entered.
    advance(2.0f);
    EXPECT_EQ(framesLeft(scene), 0);
    EXPECT_FALSE(ended("Broken"));
    EXPECT_EQ(director()->getSceneCount(), 2u);

    auto* controls = running()->getChildByTagAs<ControlsLayer>(StoryScene::kControlsLayerTag);
    ASSERT_NE(controls, nullptr);
    controls->onForward();
    controls->onForward();  // a second tap before the scene has left
    // From here on this local hides the fixture's logged(), so checks of the log have to stand
    // above it.
    const std::vector<std::string> logged = events();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "Story/End/Broken"), 1);
    // A second pop would have taken the root scene away as well and left fewer than two.
    EXPECT_EQ(director()->getSceneCount(), 2u) << "popped once, the next scene pushed";
}

// A blocking flag that is not a boolean makes the whole file unreadable, whereas a wrong key read
// later by a frame costs that one frame.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableStory,
                         ::testing::Values(FileCase{"Missing", nullptr}, FileCase{"NotJson", "[{\"type\": "},
                                           FileCase{"NotAnArray", R"({"type": "Setup"})"},
                                           FileCase{"BlockingFlagNotABoolean", R"([{"type": "TimeDelay", "isBlocking": 1}])"}),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// Uses the fixture's own story, so no file is written here. Forward works while a blocking frame
// runs and counts as completing the scene: its row is no longer current and has one completed
// attempt, and the next level becomes current.
TEST_F(StorySceneFrames, TheForwardButtonCompletesTheSceneInTheStore) {
    makeCurrent("StoryFixture");
    StoryScene* scene = playStory("StoryFixture");
    ASSERT_TRUE(scene->getIsBlocked());
    running()->getChildByTagAs<ControlsLayer>(StoryScene::kControlsLayerTag)->onForward();
    EXPECT_EQ(row("StoryFixture"), "COMPLETED 0 0 1");
    EXPECT_EQ(row("TikTokLevel"), "IN_PROGRESS 1 0 0");
}

// Leaves a story that has no Setup, so there is no scene data for the exit to clear, and does so
// while a delay still has an end to report.
TEST_F(StorySceneFrames, LeavingBeforeAnySetupTouchesNoSceneDataAndSilencesTheRunningFrame) {
    writeStory("Leave", frames({R"({"type": "TimeDelay", "inSeconds": 1, "isBlocking": true})",
                                R"({"type": "PlaySound", "file": "ping.mp3"})"}));
    StoryScene* scene = playStory("Leave");
    director()->popScene();
    tick();
    // The layer can still be asked after the pop because the fixture keeps a reference to it in
    // storyLayer_.
    EXPECT_EQ(scene->getSceneData(), nullptr);
    // Runs past the delay's one second. A report that still got through would play the sound and
    // then send the end event.
    advance(2.0f);
    EXPECT_TRUE(audio().empty());
    EXPECT_FALSE(ended("Leave"));
}

}  // namespace
