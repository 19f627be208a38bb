// The road of the story through the controller: a video, a story scene and
// the next level, as the learner's scene rows and the scene stack see it.
#include <string>
#include <vector>

#include "StoryFixture.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "engine/BoxedString.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/VideoPlayer.h"
#include "levels/story/BaseSceneData.h"
#include "levels/story/StoryController.h"
#include "levels/story/StoryScene.h"
#include "levels/story/VideoScene.h"
#include "ui/LayerBaseNeighbours.h"

namespace {

class StoryRoad : public StoryFixture {};

int count(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (const std::string& l : lines) n += l == line ? 1 : 0;
    return n;
}

TEST_F(StoryRoad, VideoThenStorySceneThenTheLevelOnTheExistingPlanetsMap) {
    runStory();
    makeCurrent("ZavoCaptureScene");
    // The planets map's touched planet.
    Scene* next = StoryController::getSharedInstance()->nextScene(false);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(mainLayerOf(next), "VideoScene ZavoCaptureScene");
    EXPECT_EQ(row("ZavoCaptureScene"), "IN_PROGRESS 1 0 0");
    director()->pushScene(next);
    tick();
    ASSERT_NE(video(), nullptr);

    // The video plays to its end: the row is completed and the story scene follows.
    advance(kVideoSeconds + 0.2f);
    EXPECT_EQ(row("ZavoCaptureScene"), "COMPLETED 0 0 1");
    EXPECT_EQ(row("StoryFixture"), "IN_PROGRESS 1 0 0");
    EXPECT_EQ(count(events(), "VideoScene/End/ZavoCaptureScene"), 1);
    tick();
    ASSERT_NE(story(), nullptr) << mainLayerOf(running());
    EXPECT_EQ(story()->getName(), "StoryFixture");
    EXPECT_EQ(director()->getSceneCount(), 2u) << "the video was popped before the story scene was pushed";

    // Setup placed Doze at its grid point; "Nobody" is no character of a story scene.
    RefPtr<StoryScene> scene(story());
    ASSERT_NE(scene->getSceneData(), nullptr);
    SkeletonCharacter* doze = scene->getSceneData()->getCharacterWithName("Doze");
    ASSERT_NE(doze, nullptr);
    EXPECT_EQ(doze->getRootNode()->getParent(), scene.get());
    const PointF expected = scene->getLand()->grid2ContentPoint(2.0f, 3.0f);
    EXPECT_FLOAT_EQ(doze->getPosition().x, expected.x);
    EXPECT_FLOAT_EQ(doze->getPosition().y, expected.y);
    EXPECT_EQ(scene->getSceneData()->getCharacters()->count(), 1u);

    // The blocking delay holds the sound back for its 1.5 s.
    EXPECT_TRUE(scene->getIsBlocked());
    advance(1.0f);
    EXPECT_EQ(scene->getFrames()->count(), 3u);

    // Paused from the story layer during the delay: the engine freezes at once.
    int menus = 0;
    LayerBaseNeighbours::setPauseMenuBuilder([&menus](const LayerBaseNeighbours::PauseMenuSelectors&, RefCounted*,
                                                      int) {
        ++menus;
        return SceneNode::create();
    });
    scene->onPauseClicked(nullptr, 0);
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(director()->isPaused());
    advance(3.0f);
    EXPECT_EQ(scene->getFrames()->count(), 3u) << "a paused delay holds";
    scene->onResumeClicked(nullptr);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(scene->getFrames()->count(), 3u) << "the delay's own end report continues the list";
    advance(0.6f);
    EXPECT_EQ(scene->getFrames()->count(), 1u) << "the delay ended; the sound played; Doze leaves";

    // Doze leaves in 3.5 s; the scene then ends through the controller, once.
    advance(3.6f);
    EXPECT_EQ(row("StoryFixture"), "COMPLETED 0 0 1");
    EXPECT_EQ(row("TikTokLevel"), "IN_PROGRESS 1 0 0");
    EXPECT_EQ(count(events(), "Story/End/StoryFixture"), 1);
    tick();
    // The level's planets map would repeat the planets map below: the learner lands on that one.
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(mainLayerOf(running()), "PlanetsLayer Root");
    EXPECT_EQ(screensAskedFor(), (std::vector<std::string>{"planets TikTokLevel"}));
}

}  // namespace
