// The story's own boards: a scene of the story of type "PindroScene", opened
// by the story controller outside any designed level, played like a solo
// board with the story: the learner's hero, touches, prompt, timer, the
// act's candy target and time, the pause menu's restart, and a win that
// completes the scene and opens the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "app/TessavonUtil.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/controls/ControlsLayer.h"
#include "board/controls/ControlsLayerNeighbours.h"
#include "board/grid/LandGrid.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/Character.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentSceneFacade.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/TextLabel.h"
#include "levels/story/StoryAnswers.h"
#include "levels/story/StoryController.h"
#include "levels/story/StoryControllerNeighbours.h"
#include "screens/ScreenNeighbours.h"
#include "support/StandInScreen.h"
#include "screens/result/ResultLayerNeighbours.h"
#include "ui/LayerBaseNeighbours.h"
#include "ui/TessavonLayerBase.h"

namespace {

class StoryBoard : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        StoryAnswers::install();
        // The builders capture this fixture and write to its opened_, so they must not outlive the
        // test; the reset in TearDown takes them out again.
        StoryControllerNeighbours::setLevelLoadingSceneBuilder([this](const std::string& name) {
            opened_.push_back("loading " + name);
            return StandInScreen::scene("LoadingScene", name);
        });
        StoryControllerNeighbours::setMapSceneBuilder([this](const std::string& name) {
            opened_.push_back("map " + name);
            return StandInScreen::scene("MapScene", name);
        });
        StoryControllerNeighbours::setPlanetsSceneBuilder([this](const std::string& name) {
            opened_.push_back("planets " + name);
            return StandInScreen::scene("PlanetsLayer", name);
        });
    }
    void TearDown() override {
        BoardFixture::TearDown();
        StoryControllerNeighbours::reset();
        ControlsLayerNeighbours::reset();
        ResultLayerNeighbours::reset();
        ScreenNeighbours::reset();
    }

    // The scene made the learner's current one and opened by the story
    // controller over a world map, as the home's play button does; run
    // until the board's count-down has started.
    PindroScene* openStoryBoard(const std::string& name) {
        // The scene has to be the learner's current one before nextScene is asked, since the
        // controller is not given a name and finds the scene from the stored progress.
        FacadeFactory::getSharedStudentSceneFacadeInstance()->updateAttemptsAndMakeCurrentForWithSceneName(
            BoxedInteger::create(studentId_), BoxedString::create(name));
        runScene(StandInScreen::scene("MapScene", "map"));
        Scene* next = StoryController::getSharedInstance()->nextScene(true);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and null is returned. Callers must check for null before they use the board.
        EXPECT_NE(next, nullptr);
        if (next == nullptr) return nullptr;
        director()->pushScene(next);
        // The board may not be there for the first frames, hence the null check ahead of the
        // count-down. Running out of the 10 seconds records a failure but still returns whatever
        // board there is.
        const float started = secondsUntil([this] { return board() != nullptr && board()->isCountDownRunning(); }, 10.0f);
        EXPECT_GE(started, 0.0f) << name << ": the count-down never started";
        return board();
    }
    // This and the two helpers below read through the running board without a null check, so call
    // them after openStoryBoard has returned a board.
    BasePlayStrategy* strategy() const { return board()->getPlayStrategy(); }
    GameBoardDetail* detail() const { return strategy()->getGameBoardDetail(); }
    ControlsLayer* controls() const { return board()->getChildByTagAs<ControlsLayer>(PindroScene::kControlsTag); }
    // Joins the status and the current flag into one text, so that a single comparison checks
    // both: "COMPLETED 0" is a finished scene that is no longer current.
    std::string status(const std::string& scene) const {
        return queryText("select ss.status || ' ' || ss.isCurrent from StudentScenes ss join Scenes s on "
                         "s.entityId = ss.sceneId where s.name = '" + scene + "' and ss.studentId = " +
                         std::to_string(studentId_));
    }
    // Walks the hero to the correct candies until `candies` were eaten or
    // the game is over; answers how many were eaten.
    int eatCorrectCandies(int candies) {
        int eaten = 0;
        // The 80 rounds bound the loop when no candy can be reached; rounds spent waiting for a
        // refill count too. The answer may therefore be less than asked for, and callers compare
        // it.
        for (int guard = 0; guard < 80 && eaten < candies && !board()->isGameOver(); ++guard) {
            dismissFlash();
            // The cells are looked up anew in each round, because eating and refilling change
            // which ones hold a correct candy.
            const auto cells = cellsWhere(true);
            if (cells.empty()) {
                advance(1.0f);  // the board refills once no correct candy is left
                continue;
            }
            const int before = detail()->getCandiesEaten();
            walkTo(cells.front().first, cells.front().second);
            // Adds what the counter gained during the walk, not a fixed 1: going from 4 to 5 adds
            // 1, while a walk that ate nothing adds 0 and another round follows.
            eaten += detail()->getCandiesEaten() - before;
        }
        return eaten;
    }

    std::vector<std::string> opened_;
};

// ---- each story board plays its own act

struct ActCase {
    const char* scene;
    // Correct candies to collect, and also the hits the monster takes. 0 sets no target, as in
    // AStrangeWorld, where the win test shows that one candy is enough.
    int target;
    int seconds;
    const char* monster;  // "" for none
    const char* world;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ActCase& act) { return out << act.scene; }

class StoryBoardAct : public StoryBoard, public ::testing::WithParamInterface<ActCase> {};

TEST_P(StoryBoardAct, TakesTheTargetTheTimeTheMonsterAndTheWorldOfItsScenesAct) {
    const ActCase& act = GetParam();
    PindroScene* layer = openStoryBoard(act.scene);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getAct(), nullptr);
    EXPECT_EQ(layer->getAct()->text(), act.scene) << "the result finds the scene by this name";
    EXPECT_EQ(detail()->getTotalCandiesToCollect(), act.target);
    // The count-down runs from the act's seconds (a tick or two have gone).
    EXPECT_LE(detail()->getCountTime(), act.seconds);
    // Allows three seconds of start-up: with 1000 seconds anything from 997 to 1000 passes, and
    // with 0 the range is -3 to 0.
    EXPECT_GE(detail()->getCountTime(), act.seconds - 3);
    ASSERT_NE(layer->getLandGrid(), nullptr);
    EXPECT_EQ(layer->getLandGrid()->getWorld()->text(), act.world);
    Character* bad = strategy()->getBadCharacter();
    // A scene without a monster is checked by the number of players, so the cast below is reached
    // just for the scenes that name one.
    if (std::string(act.monster).empty()) {
        EXPECT_EQ(strategy()->getPlayers()->count(), 1u) << "the hero alone";
    } else {
        auto* monster = dynamic_cast<SkeletonCharacter*>(bad);
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(monster->className()->text(), act.monster);
        EXPECT_EQ(monster->getShotsCount(), act.target) << "one hit a correct candy";
    }
}

// The empty first argument leaves the test names without a prefix, and the lambda ends them with
// the scene's name. GoogleTest needs these endings to be unique and made of letters, digits or
// underscores, so a new case needs such a name.
INSTANTIATE_TEST_SUITE_P(, StoryBoardAct,
                         ::testing::Values(ActCase{"TikTokBoard", 5, 1000, "TikTok", "monster"},
                                           ActCase{"AStrangeWorld", 0, 0, "", "magic"},
                                           ActCase{"RodaruvBoard", 20, 1000, "Rodaruv", "magic"},
                                           ActCase{"RazurozadBoard", 20, 1000, "Razurozad", "fire"},
                                           ActCase{"DarkBlobBoard", 20, 1000, "DarkBlob", "light"}),
                         [](const ::testing::TestParamInfo<ActCase>& info) { return std::string(info.param.scene); });

// ---- the learner plays it

TEST_F(StoryBoard, TheLearnersHeroStandsTopLeftAndWalksWhereTheLearnerTouches) {
    PindroScene* layer = openStoryBoard("TikTokBoard");
    ASSERT_NE(layer, nullptr);
    Character* doze = hero();
    ASSERT_NE(doze, nullptr) << "the board adds its own hero";
    EXPECT_EQ(dynamic_cast<SkeletonCharacter*>(doze)->className()->text(), "Doze");
    EXPECT_NE(doze, strategy()->getBadCharacter());
    const PointF cell = layer->getLandGrid()->content2GridCoord(doze->getGroundPosition());
    EXPECT_EQ(static_cast<int>(cell.x), 0);
    EXPECT_EQ(static_cast<int>(cell.y), 0);
    // Despite the wording, false is the state in which touches get through, as the walk on the
    // next line shows.
    EXPECT_FALSE(strategy()->touchNotToBehandled());
    EXPECT_TRUE(walkTo(1, 1, false)) << "a touch on a cell walks the hero there";
}

TEST_F(StoryBoard, ThePromptCountersAndTimerShowTheBoardInPlay) {
    PindroScene* layer = openStoryBoard("RodaruvBoard");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(controls(), nullptr);
    EXPECT_EQ(layer->getControlLayer(), controls()) << "the board's own controls, not a level's";
    ASSERT_NE(controls()->getPromptLabel(), nullptr);
    EXPECT_FALSE(controls()->getPromptLabel()->getString().empty()) << "the prompt says what to eat";
    EXPECT_NE(controls()->getCandiesEatenLabel(), nullptr);
    advance(3.0f);
    ASSERT_NE(controls()->getTimerLabel(), nullptr);
    // The label is compared with the detail's own count, formatted by the same helper, so the
    // check does not depend on how many frames have passed.
    EXPECT_EQ(controls()->getTimerLabel()->getString(),
              TessavonUtil::getSharedInstance()->timeLeftInMinutes(detail()->getCountTime())->text());
    EXPECT_NE(controls()->getTimerLabel()->getString(), "1:30");
}

TEST_F(StoryBoard, RestartFromThePauseMenuOpensTheSameSceneAnew) {
    // Holding a reference keeps the popped board alive. Were it freed, the new board could be
    // allocated at the same address and the comparison below would take it for the old one.
    RefPtr<PindroScene> first(openStoryBoard("TikTokBoard"));
    ASSERT_TRUE(first);
    director()->pause();  // as the pause menu leaves it
    controls()->onRestartClicked(nullptr);
    ASSERT_GE(secondsUntil([&] { return board() != nullptr && board() != first.get(); }, 2.0f), 0.0f)
        << "the restart opened no new board";
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(board()->getName(), "TikTokBoard");
    // Two scenes are the map at the bottom and the new board on top; a third would be the old
    // board left in between.
    EXPECT_EQ(director()->getSceneCount(), 2u) << "the old board was popped";
    EXPECT_EQ(status("TikTokBoard"), "IN_PROGRESS 1");
}

struct WinCase {
    const char* scene;
    // This is also the scene whose stored status must turn to in progress and current when the win
    // is written.
    const char* next;  // the loading screen the story opens after the result
};

std::ostream& operator<<(std::ostream& out, const WinCase& win) { return out << win.scene; }

class StoryBoardWin : public StoryBoard, public ::testing::WithParamInterface<WinCase> {};

TEST_P(StoryBoardWin, EatingTheTargetWinsCompletesTheSceneAndOpensTheNext) {
    const WinCase& win = GetParam();
    // The board and its detail are held by reference because both are read late in the test, the
    // detail even after the result has come up.
    RefPtr<PindroScene> layer(openStoryBoard(win.scene));
    ASSERT_TRUE(layer);
    RefPtr<GameBoardDetail> game(detail());
    const int target = game->getTotalCandiesToCollect();
    auto* monster = dynamic_cast<SkeletonCharacter*>(strategy()->getBadCharacter());
    // A target of 0 still takes one candy to win, so AStrangeWorld plays one round and TikTokBoard
    // five.
    const int candies = std::max(target, 1);
    for (int eaten = 0; eaten < candies; ++eaten) {
        ASSERT_FALSE(layer->isGameOver()) << "over after " << eaten << " of " << candies;
        ASSERT_EQ(eatCorrectCandies(1), 1) << "candy " << eaten + 1 << " of " << candies;
        if (monster != nullptr) {
            // With a target of 5 the first candy leaves 5 - 0 - 1 = 4 hits and the fifth leaves 0.
            EXPECT_EQ(monster->getShotsCount(), target - eaten - 1) << "each correct candy is a hit";
        }
    }
    ASSERT_GE(secondsUntil([&] { return layer->isGameOver(); }, 1.0f), 0.0f);
    EXPECT_EQ(game->getGameOverReason(), kEndReasonWin);

    // The play and the story are written at the end, the result 2 s later
    // takes them as they are, and nothing is written twice.
    const std::string learner = std::to_string(studentId_);
    // Runs the same checks at two moments, with the trace telling which one failed. The totals
    // must equal the candies eaten in this play, so a second write that added TikTokBoard's five
    // again would show as 10.
    auto expectWritten = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(queryText("select status from GamePlays where studentId = " + learner), "PLAY_ENDED");
        EXPECT_EQ(queryInt("select count(*) from GameLogs where result = 1"), candies);
        EXPECT_EQ(queryInt("select totalCandies from Students where entityId = " + learner), candies);
        EXPECT_EQ(status(win.scene), "COMPLETED 0");
        EXPECT_EQ(status(win.next), "IN_PROGRESS 1");
    };
    expectWritten("at the end");
    advance(2.5f);
    expectWritten("after the result");
    EXPECT_EQ(game->getTotalCandiesWithPlayer(), candies) << "the stored candies before the play, and its own";

    // The result moves the learner on, through the next level's loading screen.
    ASSERT_GE(secondsUntil([&] { return !opened_.empty(); }, 20.0f), 0.0f) << "the result opened nothing";
    // Comparing the whole list also rules out a second screen, or a map or planets screen opened
    // in place of the loading one.
    EXPECT_EQ(opened_, std::vector<std::string>{std::string("loading ") + win.next});
}

INSTANTIATE_TEST_SUITE_P(, StoryBoardWin,
                         ::testing::Values(WinCase{"TikTokBoard", "DozorevuLevel"},
                                           WinCase{"AStrangeWorld", "RodaruvLevel"}),
                         [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.scene); });

TEST_F(StoryBoard, OnlyACorrectCandyTheHeroEatsWhileTheGameRunsHitsTheMonster) {
    PindroScene* layer = openStoryBoard("TikTokBoard");
    ASSERT_NE(layer, nullptr);
    auto* monster = dynamic_cast<SkeletonCharacter*>(strategy()->getBadCharacter());
    ASSERT_NE(monster, nullptr);
    const int shots = monster->getShotsCount();
    const auto wrong = cellsWhere(false);
    ASSERT_FALSE(wrong.empty());
    ASSERT_TRUE(walkTo(wrong.front().first, wrong.front().second));
    EXPECT_EQ(detail()->getWrongAnswersEaten(), 1);
    EXPECT_EQ(monster->getShotsCount(), shots) << "a wrong candy is no hit";
    dismissFlash();

    // The monster's own eating of a correct candy is no hit either.
    const auto correct = cellsWhere(true);
    ASSERT_FALSE(correct.empty());
    // Calling the strategy directly sets who eats and where without a walk, so the monster and the
    // hero can be tried on the same candy.
    strategy()->onCollectCandyByAt(monster, PointF(correct.front().first, correct.front().second));
    EXPECT_EQ(monster->getShotsCount(), shots);
    strategy()->onCollectCandyByAt(hero(), PointF(correct.front().first, correct.front().second));
    EXPECT_EQ(monster->getShotsCount(), shots - 1);

    // A walk that lands after the end hits nothing.
    strategy()->gameOver(kEndReasonAborted);
    ASSERT_TRUE(layer->isGameOver());
    // The candy must still lie there; on an empty cell the unchanged hit count would say nothing
    // about the game being over.
    ASSERT_NE(candyAt(correct.front().first, correct.front().second), nullptr);
    strategy()->onCollectCandyByAt(hero(), PointF(correct.front().first, correct.front().second));
    EXPECT_EQ(monster->getShotsCount(), shots - 1);
}

}  // namespace
