// The video player: its reports come in the frame after the change, a skip
// reaches the listener once, and a video plays for its file's length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodeTestScene.h"
#include "engine/EngineThread.h"
#include "engine/NodeTreeDump.h"
#include "engine/VideoPlayer.h"

namespace {

const char* eventName(VideoPlayer::EventType t) {
    switch (t) {
        case VideoPlayer::EventType::PLAYING:
            return "PLAYING";
        case VideoPlayer::EventType::PAUSED:
            return "PAUSED";
        case VideoPlayer::EventType::STOPPED:
            return "STOPPED";
        case VideoPlayer::EventType::COMPLETED:
            return "COMPLETED";
    }
    // Reached only by a value outside the four cases above; a new event type needs its own case,
    // or its name is logged as empty.
    return "";
}

// Puts a player into the scene and notes each event in `heard` as the frame number and the event's
// name, such as "12 PLAYING". Tests compare these strings with those from `at`, so one comparison
// checks the event, its order and its frame.
class VideoPlayback : public NodeTestScene {
protected:
    void SetUp() override {
        NodeTestScene::SetUp();
        // The content is plain text with no playable length, so tests that depend on the length
        // give one through setDurationForFile.
        assets_.write("Assets/video/QZ-Scene-1.mp4", "not really a video");
        // Durations are set by static calls and belong to no single player. They are cleared here
        // and in TearDown so that one test's length does not reach the next.
        VideoPlayer::clearDurations();
        player = VideoPlayer::create();
        player->setName("VideoPlayer");
        player->setFileName("Assets/video/QZ-Scene-1.mp4");
        player->setEventListener([this](VideoPlayer* p, VideoPlayer::EventType t) {
            EXPECT_EQ(p, player);
            heard.push_back(std::to_string(director()->getTotalFrames()) + " " + eventName(t));
        });
        scene_->addChild(player);
    }
    void TearDown() override {
        VideoPlayer::clearDurations();
        NodeTestScene::TearDown();
    }
    // Names an event in a frame counted from the current one. A negative count points back: the
    // cast wraps, and the unsigned sum comes out right, so -2 at frame 10 gives frame 8.
    std::string at(int framesFromNow, const char* what) const {
        return std::to_string(director()->getTotalFrames() + static_cast<std::uint64_t>(framesFromNow)) + " " + what;
    }

    VideoPlayer* player = nullptr;
    std::vector<std::string> heard;
};

// The steps share one player, so each row starts from the state the row before it left; reordering
// them changes what is expected. A call that changes nothing must report nothing.
TEST_F(VideoPlayback, EveryChangeIsReportedInTheNextFrame) {
    enum Call { PLAY, PAUSE, RESUME, STOP };
    struct Step {
        const char* name;
        Call call;
        const char* reported;  // null: nothing
    };
    const Step steps[] = {
        {"play", PLAY, "PLAYING"},       {"play again", PLAY, nullptr},  {"pause", PAUSE, "PAUSED"},
        {"pause again", PAUSE, nullptr}, {"resume", RESUME, "PLAYING"},  {"stop", STOP, "STOPPED"},
        {"stop again", STOP, nullptr},   {"resume after stop", RESUME, nullptr},
    };
    // Long enough that the video cannot complete during the eight frames of this test.
    VideoPlayer::setDurationForFile("Assets/video/QZ-Scene-1.mp4", 60.0f);
    for (const Step& step : steps) {
        heard.clear();
        switch (step.call) {
            case PLAY:
                player->play();
                break;
            case PAUSE:
                player->pause();
                break;
            case RESUME:
                player->resume();
                break;
            case STOP:
                player->stop();
                break;
        }
        EXPECT_TRUE(heard.empty()) << step.name << ": never at once";
        std::vector<std::string> expected;
        // Worked out before the tick, because `at` counts from the frame that is current when it
        // is called.
        if (step.reported) expected.push_back(at(1, step.reported));
        tick(1);
        EXPECT_EQ(heard, expected) << step.name;
    }
}

TEST_F(VideoPlayback, AVideoCompletesAfterItsLength) {
    VideoPlayer::setDurationForFile("Assets/video/QZ-Scene-1.mp4", 2.0f);
    player->play();
    tick(1);
    // Drops the PLAYING report, so that only what follows is counted.
    heard.clear();
    std::uint64_t start = director()->getTotalFrames();
    // The two advances lie on either side of the 2 s length: nothing may be heard at 1.9 s, and
    // one report must have come by 2.1 s.
    advance(1.9f);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(player->isPlaying());
    advance(0.2f);
    ASSERT_EQ(heard.size(), 1u);
    // Playing began in the frame after `play`; 2 s are reached 120 frames
    // after that one began, and the report comes one frame later.
    EXPECT_EQ(heard[0], std::to_string(start + 120) + " COMPLETED");
    EXPECT_EQ(player->getState(), VideoPlayer::State::Completed);
    player->stop();
    tick(2);
    EXPECT_EQ(heard.size(), 1u) << "a completed video does not stop";
}

TEST_F(VideoPlayback, ASkipDuringTheVideoReachesTheListenerOnce) {
    player->play();
    tick(1);
    heard.clear();
    // A skip link stops the player; a second tap in the same frame changes nothing.
    player->stop();
    player->stop();
    tick(3);
    // After three ticks, -2 names the first of those frames, the one right after the stop. The
    // other two frames show that no second report follows.
    EXPECT_EQ(heard, (std::vector<std::string>{at(-2, "STOPPED")}));
}

TEST_F(VideoPlayback, NothingIsHeardAfterTheListenerIsRemovedOrThePlayerLeavesTheScene) {
    player->play();
    tick(1);
    heard.clear();
    // The stop is made while a listener is still set, so its report is already due when the
    // listener goes away.
    player->stop();
    player->setEventListener(nullptr);  // detached before the report arrives
    tick(2);
    EXPECT_TRUE(heard.empty());

    player->setEventListener([this](VideoPlayer*, VideoPlayer::EventType t) { heard.push_back(eventName(t)); });
    player->play();
    // Leaving the parent gives up the scene's reference; this one keeps the player alive for the
    // state check below and is given back at the end.
    player->retain();
    player->removeFromParent();
    tick(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(player->getState(), VideoPlayer::State::Stopped);
    player->release();
}

TEST_F(VideoPlayback, AMissingFileReportsStoppedWithALogLine) {
    // SetUp writes no file of this name, so play is answered by STOPPED and PLAYING is never
    // heard.
    player->setFileName("Assets/video/QZ-Scene-9.mp4");
    player->play();
    tick(1);
    EXPECT_EQ(heard, (std::vector<std::string>{at(0, "STOPPED")}));
    EXPECT_EQ(logLinesTagged("VideoPlayer"), 1u);
}

TEST_F(VideoPlayback, ThePlayerIsPlacedLikeANodeAndTheDumpShowsItsFileAndState) {
    player->setContentSize(SizeF(kWinWidth * 0.9f, kWinHeight * 0.9f));
    player->setPosition(PointF(kWinWidth * 0.5f, kWinHeight * 0.55f));
    player->setKeepAspectRatioEnabled(true);
    player->setFullScreenEnabled(false);
    EXPECT_EQ(player->getAnchorPoint(), PointF(0.5f, 0.5f));
    // The window is 1024 by 768, so the box is 921.6 by 691.2 around (512, 422.4). Its left edge
    // is 512 - 460.8 = 51.2 and its bottom edge is 422.4 - 345.6 = 76.8.
    RectF box = player->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 51.2f, 1e-3f);
    EXPECT_NEAR(box.origin.y, 76.8f, 1e-3f);
    EXPECT_NEAR(box.size.width, 921.6f, 1e-3f);
    EXPECT_TRUE(player->isKeepAspectRatioEnabled());
    player->play();
    advance(0.5f);
    EXPECT_EQ(NodeTreeDump::describeNode(player),
              "VideoPlayer name=\"VideoPlayer\" tag=-1 pos=(512,422.4) size=(921.6,691.2) visible "
              "file=\"Assets/video/QZ-Scene-1.mp4\" state=playing time=0.50");
}

}  // namespace

namespace {

// Tasks dropped unrun (a torn-down engine thread) must still let go of the
// nodes they were to report for.
TEST_F(VideoPlayback, AReportDroppedUnrunLetsGoOfThePlayer) {
    player->retain();
    // Counted after the test's own retain and before anything is queued, so a higher count at the
    // end means that a dropped task kept its reference.
    const unsigned held = player->getReferenceCount();
    player->play();
    // No tick runs between these calls and the discard, so their reports are still waiting when
    // the tasks are dropped.
    player->pause();
    EngineThread::discardPendingTasks();
    EXPECT_EQ(player->getReferenceCount(), held);
    player->release();
}

}  // namespace
