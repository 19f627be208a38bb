// A story video on the engine clock: played to its end, skipped, left with
// the back key or for the background, and the "Level Played" event of its
// stay; the learner's rows say what the story controller was told.
#include <string>
#include <vector>

#include "StoryFixture.h"
#include "app/AnalyticsConstants.h"
#include "engine/BoxedString.h"
#include "engine/EpochClock.h"
#include "engine/FileAccess.h"
#include "engine/NotificationHub.h"
#include "engine/RefDictionary.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/VideoPlayer.h"
#include "levels/story/StoryController.h"
#include "levels/story/VideoScene.h"

namespace {

// Apart from the check of the video table, these tests push a story scene on the director, move
// the engine clock frame by frame and compare what is left behind: analytics events, the learner's
// rows and the running scene. The fixture makes ZavoCaptureScene current before each test and
// gathers raised notifications in raised_. playVideo is the usual opening step, and player() and
// videoEvents() read the state back afterwards. Reports from the player and scene changes take
// effect on later frames, so the number of ticks between an action and its check matters.
class StoryVideo : public StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        makeCurrent("ZavoCaptureScene");
        NotificationHub::getInstance()->addObserver(
            &observer_, [this](RefCounted* object) { raised_.push_back(static_cast<RefDictionary*>(object)); },
            AnalyticsConstants::kRaiseEvent);
    }
    // The registered callback captures this and writes to raised_, so it has to go before the
    // fixture does; left in the hub, it would write through a dangling pointer at the next raised
    // event.
    void TearDown() override {
        NotificationHub::getInstance()->removeAllObservers(&observer_);
        raised_.clear();
        StoryFixture::TearDown();
    }
    // The video of the learner's current scene over the root, one frame in.
    VideoScene* playVideo() {
        runStory();
        director()->pushScene(StoryController::getSharedInstance()->nextScene(false));
        // The pushed scene takes over on the next frame; without this tick video() would be asked
        // too early.
        tick();
        return video();
    }
    // Null when no video scene is showing, so code that dereferences the result must still be
    // inside the video.
    VideoPlayer* player() const {
        return video() ? video()->getChildByNameAs<VideoPlayer>(VideoScene::kPlayerName) : nullptr;
    }
    // Node positions are layer coordinates while tap works in UI coordinates, hence the
    // conversion.
    void tapAt(const PointF& layerPoint) { tap(director()->convertToUI(layerPoint)); }
    std::vector<std::string> videoEvents() const {
        std::vector<std::string> found;
        for (const std::string& event : events()) {
            // rfind with start position 0 can match only at the front, which makes this a prefix
            // test.
            if (event.rfind("VideoScene/", 0) == 0) found.push_back(event);
        }
        return found;
    }

    // Carries no data; its address is the key under which the callback is added and later removed.
    struct Observer : RefCounted {} observer_;
    std::vector<RefPtr<RefDictionary>> raised_;
};

TEST_F(StoryVideo, EveryStoryVideoIsShipped) {
    EXPECT_EQ(VideoScene::videoTable().size(), 5u);
    for (const auto& entry : VideoScene::videoTable()) {
        EXPECT_FALSE(FileAccess::getInstance()->fullPathForFilename(entry.second).empty()) << entry.second;
    }
}

TEST_F(StoryVideo, PlaysTheScenesVideoInAFramedPlayerWithASkipLink) {
    VideoScene* layer = playVideo();
    ASSERT_NE(layer, nullptr);
    VideoPlayer* video = player();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->getFileName(), "Assets/video/QZ-Scene-1.mp4");
    EXPECT_TRUE(video->isPlaying());
    // Read as a centre, 0.55 of the height with a frame 0.9 high spans 0.10 to 1.00, which leaves
    // the bottom tenth to the skip link at 0.05.
    EXPECT_FLOAT_EQ(video->getContentSize().width, kPhoneWidth * 0.9f);
    EXPECT_FLOAT_EQ(video->getContentSize().height, kPhoneHeight * 0.9f);
    EXPECT_FLOAT_EQ(video->getPosition().x, kPhoneWidth * 0.5f);
    EXPECT_FLOAT_EQ(video->getPosition().y, kPhoneHeight * 0.55f);
    EXPECT_TRUE(video->isKeepAspectRatioEnabled());
    EXPECT_FALSE(video->isFullScreenEnabled());
    SceneNode* skip = layer->getChildByName(VideoScene::kSkipLinkName);
    ASSERT_NE(skip, nullptr);
    EXPECT_FLOAT_EQ(skip->getPosition().x, kPhoneWidth * 0.85f);
    EXPECT_FLOAT_EQ(skip->getPosition().y, kPhoneHeight * 0.05f);
    EXPECT_EQ(videoEvents(), std::vector<std::string>{"VideoScene/Start/ZavoCaptureScene"});
}

TEST_F(StoryVideo, AVideoPlayedToItsEndCompletesTheSceneAndOpensTheNext) {
    playVideo();
    advance(kVideoSeconds + 0.1f);
    EXPECT_EQ(videoEvents(),
              (std::vector<std::string>{"VideoScene/Start/ZavoCaptureScene", "VideoScene/End/ZavoCaptureScene"}));
    // The row is complete as soon as the report arrives, whereas the next scene is running only
    // after one more tick.
    EXPECT_EQ(row("ZavoCaptureScene"), "COMPLETED 0 0 1");
    tick();
    EXPECT_EQ(mainLayerOf(running()), "StoryScene StoryFixture");
}

TEST_F(StoryVideo, ATapNearTheSkipLinkSkipsOnceAndOneOutsideItsAreaDoesNot) {
    VideoScene* layer = playVideo();
    SceneNode* skip = layer->getChildByName(VideoScene::kSkipLinkName);
    const SizeF size = skip->getContentSize();
    // With a zero width the offsets below would all fall on the link itself and the two taps could
    // not be told apart.
    ASSERT_GT(size.width, 0.0f);
    const PointF at = skip->getPosition();
    // Three times the size, centred on the link, reaches 1.5 widths to each side: 1.6 misses and
    // 1.4 hits.
    tapAt(PointF(at.x - 1.6f * size.width, at.y));  // just outside the area three times its size
    tick();
    EXPECT_TRUE(player()->isPlaying());

    tapAt(PointF(at.x - 1.4f * size.width, at.y + 1.4f * size.height));  // outside the label, inside the area
    tapAt(PointF(at.x, at.y));  // a second tap before the player's report
    tick();
    // Both taps are logged, but the player stops once, so a single Stopped event follows.
    EXPECT_EQ(videoEvents(),
              (std::vector<std::string>{"VideoScene/Start/ZavoCaptureScene", "VideoScene/SkipButtonTapped/ZavoCaptureScene",
                                        "VideoScene/SkipButtonTapped/ZavoCaptureScene",
                                        "VideoScene/Stopped/ZavoCaptureScene"}));
    EXPECT_EQ(row("ZavoCaptureScene"), "COMPLETED 0 0 1") << "the controller was told once";
    EXPECT_EQ(row("StoryFixture"), "IN_PROGRESS 1 0 0");
    tick();
    EXPECT_EQ(mainLayerOf(running()), "StoryScene StoryFixture");
}

TEST_F(StoryVideo, LeavingFortyTwoSecondsAfterTheStartPostsLevelPlayed) {
    double now = 1700000000.0;
    // The lambda reads now by reference, so adding 42 to it moves the clock. The source is set
    // before the video starts because the duration counts from that moment.
    EpochClock::setSource([&now] { return now; });
    playVideo();
    now += 42.0;
    director()->popScene();
    tick();
    ASSERT_EQ(raised_.size(), 1u);
    RefDictionary* properties = raised_[0].get();
    EXPECT_EQ(properties->getAs<BoxedString>("EventName")->text(), "Level Played");
    EXPECT_EQ(properties->getAs<BoxedString>("Name")->text(), "ZavoCaptureScene");
    EXPECT_EQ(properties->getAs<BoxedString>("Duration")->text(), "42");
    EXPECT_EQ(row("ZavoCaptureScene"), "IN_PROGRESS 1 0 0");
}

TEST_F(StoryVideo, GoingToTheBackgroundPopsTheVideoWithoutCompletingItAndItPlaysAgainLater) {
    playVideo();
    // Stops just short of the end so that the loop can step to the first frame in which the player
    // no longer plays, before its report is handled.
    advance(kVideoSeconds - 0.1f);
    // The frame in which the video ends: its report is on its way when the app leaves.
    while (player()->isPlaying()) tick();
    NotificationHub::getInstance()->post("trigger_autopause");
    tick();
    tick();
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(mainLayerOf(running()), "PlanetsLayer Root");
    EXPECT_EQ(row("ZavoCaptureScene"), "IN_PROGRESS 1 0 0") << "the late report completed nothing";
    EXPECT_TRUE(logged("Since we cant pause and resume the video I am going to pop the scene"));

    // The scene was not completed, so the controller offers the same video again.
    director()->pushScene(StoryController::getSharedInstance()->nextScene(false));
    tick();
    ASSERT_NE(player(), nullptr);
    EXPECT_TRUE(player()->isPlaying());
    EXPECT_EQ(player()->getFileName(), "Assets/video/QZ-Scene-1.mp4");
}

TEST_F(StoryVideo, TheBackKeyCompletesTheSceneOnceWithoutOpeningTheNext) {
    playVideo();
    advance(kVideoSeconds - 0.1f);
    while (player()->isPlaying()) tick();
    // The notification goes out while the video scene is still on the stack, since that scene
    // completes itself on hearing it; the pop then only removes it.
    NotificationHub::getInstance()->post("trigger_backbutton");
    director()->popScene();  // the application's back handling
    tick();
    tick();
    EXPECT_TRUE(logged("Back button handling on the video scene!"));
    EXPECT_EQ(row("ZavoCaptureScene"), "COMPLETED 0 0 1");
    EXPECT_EQ(row("StoryFixture"), "IN_PROGRESS 1 0 0") << "the late report did not complete the next scene";
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(mainLayerOf(running()), "PlanetsLayer Root");
}

TEST_F(StoryVideo, ASceneWithoutAVideoEndsAtOnce) {
    runStory();
    // Pushed by name, past the controller, so Credits is not the learner's current scene. Its end
    // leaves ZavoCaptureScene uncompleted, which is why that video starts next.
    director()->pushScene(VideoScene::scene("Credits"));
    tick();
    tick();
    EXPECT_TRUE(logged("no story video for \"Credits\""));
    // The controller moves on to the learner's current scene.
    EXPECT_EQ(videoEvents(), (std::vector<std::string>{"VideoScene/Start/Credits", "VideoScene/Stopped/Credits",
                                                       "VideoScene/Start/ZavoCaptureScene"}));
}

}  // namespace
