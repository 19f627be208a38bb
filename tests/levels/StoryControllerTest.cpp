// The story controller's choices: the scene of a record by its type, the
// duplicate check against the pending scene, the end of a scene, the start
// of a level and the move on after a result, as the learner's rows, the
// screens asked for and the scene stack show them.
#include <ostream>
#include <string>
#include <vector>

#include "StoryFixture.h"
#include "board/PindroScene.h"
#include "board/GameBoardDetail.h"
#include "board/strategies/BasePlayStrategy.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentSceneFacade.h"
#include "data/models/StudentSceneModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "levels/story/StoryController.h"
#include "levels/story/StoryScene.h"
#include "screens/ScreenNeighbours.h"
#include "ui/LayerBaseNeighbours.h"
#include "ui/TessavonLayerBase.h"

namespace {

StoryController* controller() { return StoryController::getSharedInstance(); }

// Adds to the fixture a look-up of the logged-in learner's record by scene name, and a way to end
// the story with one statement.
class StoryControllerTest : public StoryFixture {
protected:
    // The result is a bare pointer, so a test that drains before it is done with the record must
    // hold it in a RefPtr.
    StudentSceneModel* recordOf(const std::string& scene) {
        return FacadeFactory::getSharedStudentSceneFacadeInstance()->getForWithName(BoxedInteger::create(studentId_),
                                                                                   BoxedString::create(scene));
    }
    // Every row completed and none current: the story is over.
    void finishTheStory() {
        // There is no WHERE clause, so rows not yet reached are completed too and no current scene
        // is left to find.
        execute("UPDATE StudentScenes SET status = 'COMPLETED', isCurrent = 0");
    }
};

// One case of the table below: the record to ask for, the wrapped flag, and what should come out.
// mainLayer has the form mainLayerOf returns, the layer's class and its name with a space between.
struct TypeCase {
    const char* name;
    const char* scene;  // null: no record
    // Handed on as the second argument of getSceneByType. In the cases below it decides which map
    // a level gets: the world map when false, the planets map when true.
    bool wrapped;
    const char* mainLayer;
    const char* screen;  // the stand-in screen asked for, "" for none
};
// GoogleTest finds this overload through the argument's type and prints a failing case by its name
// instead of as raw bytes.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class SceneOfARecord : public StoryControllerTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(SceneOfARecord, FollowsTheRecordsType) {
    const TypeCase& c = GetParam();
    // Added for each case, though just TypeOutsideTheTable asks for it. Its type ends at the same
    // planets map as having no record.
    execute("INSERT INTO Scenes (name, act, sequence, type, worldId) VALUES ('Credits', 'Credits', 600, 'Credits', 4)");
    StudentSceneModel* record = c.scene ? recordOf(c.scene) : nullptr;
    Scene* scene = controller()->getSceneByType(record, c.wrapped);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(mainLayerOf(scene), c.mainLayer);
    std::vector<std::string> screens;
    if (*c.screen) screens.push_back(c.screen);
    EXPECT_EQ(screensAskedFor(), screens);
}

INSTANTIATE_TEST_SUITE_P(
    Types, SceneOfARecord,
    ::testing::Values(
        TypeCase{"StoryScene", "StoryFixture", false, "StoryScene StoryFixture", ""},
        TypeCase{"GameLevelOnTheWorldMap", "TikTokLevel", false, "MapScene TikTokLevel", "map TikTokLevel"},
        TypeCase{"GameLevelWrappedOnThePlanetsMap", "TikTokLevel", true, "PlanetsLayer TikTokLevel",
                 "planets TikTokLevel"},
        TypeCase{"PlanetsLayer", "MovingToNextPlanet", false, "PlanetsLayer MovingToNextPlanet",
                 "planets MovingToNextPlanet"},
        TypeCase{"VideoScene", "MonsterWorldEndScene", true, "VideoScene MonsterWorldEndScene", ""},
        TypeCase{"TypeOutsideTheTable", "Credits", false, "PlanetsLayer ShowWorldsToChooseScene",
                 "planets ShowWorldsToChooseScene"},
        TypeCase{"NoRecord", nullptr, true, "PlanetsLayer ShowWorldsToChooseScene", "planets ShowWorldsToChooseScene"}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

// The scene is built twice. The first build fills whatever stays loaded for good, so the count
// taken after it already includes that, and the second build must return to exactly the same
// number.
TEST_F(StoryControllerTest, AStorySceneThatIsBuiltAndDroppedIsFreedWhole) {
    RefPtr<StudentSceneModel> record(recordOf("StoryFixture"));
    controller()->getSceneByType(record.get(), false);  // what a first build loads and keeps
    drain();
    // The record is held by the test here and at the final count, so it weighs the same in both.
    const long before = RefCounted::liveObjectCount();
    RefPtr<SceneNode> controls;
    {
        Scene* dropped = controller()->getSceneByType(record.get(), false);
        ASSERT_NE(dropped, nullptr);
        // Holding the controls layer lets it outlive its scene so its reference count can be read.
        // A count above 1 after the drain would mean that something besides the test still keeps
        // it.
        controls.reset(dropped->getChildByTag(StoryScene::kControlsLayerTag));
        ASSERT_NE(controls.get(), nullptr);
    }
    drain();
    EXPECT_EQ(controls->getReferenceCount(), 1u) << "only the test holds the controls of the dropped scene";
    // The test's own hold must go before the last count, or the controls would show up as an extra
    // object.
    controls.reset();
    EXPECT_EQ(RefCounted::liveObjectCount(), before);
}

TEST_F(StoryControllerTest, ABoardRecordGivesAStoryBoardNamedAfterTheScene) {
    Scene* scene = controller()->getSceneByType(recordOf("TikTokBoard"), false);
    // A null scene becomes a null board here, so one assertion stops the test in either case.
    auto* board = scene ? scene->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag) : nullptr;
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getName(), "TikTokBoard");
    EXPECT_EQ(board->getPlayStrategy()->getGameBoardDetail()->getMode(), kGameModeStory);
}

TEST_F(StoryControllerTest, TheFourGameModeBoardsAreNamedPindroSceneInModesOneToFour) {
    // Pointers to member functions let a single loop call the four builders and compare each with
    // its mode.
    struct Case {
        Scene* (StoryController::*make)();
        GameMode mode;
    };
    const Case cases[] = {{&StoryController::nextSceneSoloPlayerWithoutStory, kGameModeSoloWithoutStory},
                          {&StoryController::nextSceneMultiplayerMultipleDevicesOnline, kGameModeOnline},
                          {&StoryController::nextSceneMultiplayerMultipleDevicesNearby, kGameModeNearbyDevices},
                          {&StoryController::nextSceneMultiplayerSingleDevice, kGameModeSplitScreen}};
    for (const Case& c : cases) {
        Scene* scene = (controller()->*c.make)();
        auto* board = scene ? scene->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag) : nullptr;
        ASSERT_NE(board, nullptr) << c.mode;
        EXPECT_EQ(board->getName(), "PindroScene");
        ASSERT_NE(board->getPlayStrategy(), nullptr) << c.mode;
        EXPECT_EQ(board->getPlayStrategy()->getGameBoardDetail()->getMode(), c.mode);
        // Two truth values are compared, so the second board, tagged one above the left one, must
        // exist in split screen and must be absent in the other three modes.
        EXPECT_EQ(scene->getChildByTag(PindroScene::kLeftBoardTag + 1) != nullptr, c.mode == kGameModeSplitScreen)
            << "split screen has a second board";
    }
    // This test runs no root scene, so the stack starts at depth 0 and has to stay there.
    EXPECT_EQ(director()->getSceneCount(), 0u) << "nothing is pushed";
}

TEST_F(StoryControllerTest, NextSceneMarksTheRecordInProgressAndKeepsACompletedOne) {
    runStory();
    makeCurrent("TikTokLevel");
    // makeCurrent leaves the status at IN_PROGRESS, so it is set back first. Otherwise the check
    // below would pass without nextScene having written anything.
    execute("UPDATE StudentScenes SET status = 'NOT_STARTED' WHERE isCurrent = 1");
    Scene* scene = controller()->nextScene(true);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(mainLayerOf(scene), "MapScene TikTokLevel") << "the argument does not wrap";
    // The row reads status, isCurrent, attempts, completedAttempts. Asking for the scene changes
    // the status but leaves attempts at 0; an attempt is counted when a level is started.
    EXPECT_EQ(row("TikTokLevel"), "IN_PROGRESS 1 0 0");

    // The second half starts from a completed row, where the status must survive the same call:
    // COMPLETED 1 0 1 before and after.
    execute("UPDATE StudentScenes SET status = 'COMPLETED', completedAttempts = 1 WHERE isCurrent = 1");
    ASSERT_NE(controller()->nextScene(false), nullptr);
    EXPECT_EQ(row("TikTokLevel"), "COMPLETED 1 0 1");
}

TEST_F(StoryControllerTest, AfterTheLastSceneTheStoryIsCompletedOnTheWorldMapNamedGameLevel) {
    runStory();
    finishTheStory();
    // Checks the preparation itself: if the facade still saw a current record, nextScene would
    // have a scene to go on with and the rest would prove nothing.
    ASSERT_EQ(recordOf("LightWorldEndScene")->getIsCurrent()->getValue(), 0);
    Scene* scene = controller()->nextScene(false);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(mainLayerOf(scene), "MapScene GameLevel");
    // Comparing the whole list also rules out a second report or any other event sent to the app's
    // tracking id.
    EXPECT_EQ(events(), (std::vector<std::string>{"screen StoryCompleted"}));
}

// Goes through three states in turn: no change pending, a world map pending, and a scene without a
// main layer pending. A match with the pending scene gives null; otherwise the scene passed in
// comes back.
TEST_F(StoryControllerTest, TheDuplicateCheckComparesWithThePendingScene) {
    runStory();
    // The same planets scene is offered in each state, with a frame in between, so it needs an
    // owner of its own.
    RefPtr<Scene> kept(controller()->getSceneByType(nullptr, false));
    Scene* planets = kept.get();
    EXPECT_EQ(controller()->nextSceneNoDuplicate(planets), planets) << "no change pending";

    director()->pushScene(controller()->getSceneByType(recordOf("TikTokLevel"), false));  // a world map pending
    EXPECT_EQ(controller()->nextSceneNoDuplicate(planets), planets) << "a planets map after a pending world map";
    // This world map is asked for anew, so the check cannot rest on comparing scene pointers.
    EXPECT_EQ(controller()->nextSceneNoDuplicate(controller()->getSceneByType(recordOf("TikTokLevel"), false)),
              nullptr)
        << "a second world map";
    // Runs a frame so that the world map is no longer the pending scene when the next one is
    // pushed.
    tick();

    director()->pushScene(Scene::create());  // a scene without a main layer pending
    EXPECT_EQ(controller()->nextSceneNoDuplicate(Scene::create()), nullptr) << "neither has a main layer";
    EXPECT_NE(controller()->nextSceneNoDuplicate(planets), nullptr);
}

// With just the root on the stack, ending the scene must not pop it, so the depth goes from 1 to
// 2.
TEST_F(StoryControllerTest, EndingASceneOnTheRootStillPushesTheNextOne) {
    makeCurrent("ZavoCaptureScene");
    runScene(Scene::create());
    controller()->onEndScene(BoxedString::create("ZavoCaptureScene"));
    EXPECT_EQ(row("ZavoCaptureScene"), "COMPLETED 0 0 1");
    // StoryFixture is the row the fixture inserts at sequence 15, and here it follows the ended
    // scene as the current one.
    EXPECT_EQ(row("StoryFixture"), "IN_PROGRESS 1 0 0");
    ASSERT_EQ(director()->getSceneCount(), 2u) << "the root stays";
    // The depth changes as soon as a scene is pushed, but the running scene changes with the next
    // frame, so mainLayerOf is asked after a tick.
    tick();
    EXPECT_EQ(mainLayerOf(running()), "StoryScene StoryFixture");
}

TEST_F(StoryControllerTest, StartingALevelCountsAnAttemptAndPushesItsLoadingScreen) {
    runStory();
    director()->pushScene(controller()->getSceneByType(recordOf("TikTokLevel"), false));
    tick();
    // Root and world map make a depth of 2. Without a pop the loading screen makes it 3; the
    // second start pops one scene and pushes one, so it stays at 3 while attempts goes from 1 to
    // 2.
    controller()->onStartLevelWithPopScene(BoxedString::create("DozorevuLevel"), false);
    EXPECT_EQ(row("DozorevuLevel"), "IN_PROGRESS 1 1 0");
    EXPECT_EQ(director()->getSceneCount(), 3u) << "the world map stays below";
    tick();
    EXPECT_EQ(mainLayerOf(running()), "LoadingScene DozorevuLevel");

    controller()->onStartLevelWithPopScene(BoxedString::create("DozorevuLevel"), true);
    EXPECT_EQ(row("DozorevuLevel"), "IN_PROGRESS 1 2 0");
    EXPECT_EQ(director()->getSceneCount(), 3u) << "the running loading screen was popped";
}

// One case of the move on after a result. The stack is 3 deep before it: 2 after means the top
// scene was popped, 1 means everything above the root went, and 3 means the top was replaced or
// left alone, which runningAfter tells apart.
struct NextLevelCase {
    const char* name;
    const char* current;       // the learner's current scene; "" when the story is over
    const char* runningClass;  // the class of the running scene's main layer
    size_t scenesAfter;        // stack depth after; before: the root, a world map and the running scene
    const char* runningAfter;  // the running scene's main layer after the next frame
    const char* rowAfter;      // the current scene's row after
};
void PrintTo(const NextLevelCase& c, std::ostream* os) { *os << c.name; }

class MoveOnAfterAResult : public StoryControllerTest, public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(MoveOnAfterAResult, FollowsTheCurrentScenesType) {
    const NextLevelCase& c = GetParam();
    runStory();
    director()->pushScene(standIn("MapScene", "Map"));
    // The name Top marks the scene that was there before, so a case where nothing changes can be
    // told from one where a new scene of the same class took its place.
    director()->pushScene(standIn(c.runningClass, "Top"));
    tick();
    const std::string current = c.current;
    // makeCurrent would leave a current row, so the finished story is prepared in its own way, and
    // its row is not compared at the end.
    if (current.empty()) {
        finishTheStory();
    } else {
        makeCurrent(current);
    }
    controller()->onStartNextLevel();
    EXPECT_EQ(director()->getSceneCount(), c.scenesAfter);
    tick();
    EXPECT_EQ(mainLayerOf(running()), c.runningAfter);
    if (!current.empty()) {
        EXPECT_EQ(row(current), c.rowAfter);
    }
}

// MovingToNextPlanet appears three times because the outcome depends on the running layer: from a
// GameLevel the stack falls back to the root, from a PlanetsLayer it stays, and from a result
// layer a new planets map takes the top. The replayed level is the one case that counts an
// attempt.
INSTANTIATE_TEST_SUITE_P(
    Records, MoveOnAfterAResult,
    ::testing::Values(
        NextLevelCase{"ALevelIsPlayedAgain", "TikTokLevel", "DefaultResultLayer", 3, "LoadingScene TikTokLevel",
                      "IN_PROGRESS 1 1 0"},
        NextLevelCase{"ThePlanetsMapBelowALevel", "MovingToNextPlanet", "GameLevel", 1, "PlanetsLayer Root",
                      "IN_PROGRESS 1 0 0"},
        NextLevelCase{"OnThePlanetsMapNothingChanges", "MovingToNextPlanet", "PlanetsLayer", 3, "PlanetsLayer Top",
                      "IN_PROGRESS 1 0 0"},
        NextLevelCase{"ThePlanetsMapFromElsewhere", "MovingToNextPlanet", "DefaultResultLayer", 3,
                      "PlanetsLayer MovingToNextPlanet", "IN_PROGRESS 1 0 0"},
        NextLevelCase{"AVideo", "MonsterWorldEndScene", "DefaultResultLayer", 3, "VideoScene MonsterWorldEndScene",
                      "IN_PROGRESS 1 0 0"},
        // The completed story's world map would repeat the world map below.
        NextLevelCase{"TheStoryIsOver", "", "DefaultResultLayer", 2, "MapScene Map", ""}),
    [](const ::testing::TestParamInfo<NextLevelCase>& info) { return std::string(info.param.name); });

// Three entry points outside the controller must each count one attempt. The first two act on the
// current scene, DozorevuLevel, whose attempts go to 1 and then 2; the third names TikTokLevel
// itself and begins there at 1.
TEST_F(StoryControllerTest, TheToolkitsRestartAndTheResultLayersReachTheController) {
    runStory();
    director()->pushScene(standIn("GameLevel", "Level"));
    tick();
    makeCurrent("DozorevuLevel");
    LayerBaseNeighbours::restartLevel();
    EXPECT_EQ(row("DozorevuLevel"), "IN_PROGRESS 1 1 0");
    ScreenNeighbours::onStartNextLevel();
    EXPECT_EQ(row("DozorevuLevel"), "IN_PROGRESS 1 2 0");
    ScreenNeighbours::onStartLevelWithPopScene("TikTokLevel", true);
    EXPECT_EQ(row("TikTokLevel"), "IN_PROGRESS 1 1 0");
    EXPECT_EQ(screensAskedFor(),
              (std::vector<std::string>{"loading DozorevuLevel", "loading DozorevuLevel", "loading TikTokLevel"}));
    EXPECT_EQ(director()->getSceneCount(), 2u) << "each start replaced the running scene";
}

}  // namespace
