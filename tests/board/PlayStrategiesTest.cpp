/*
 * Checks how a game mode picks its play strategy and what that strategy then rules. The light
 * tests build a GameBoardDetail, give it a mode and hand it to the shared PlayStrategyFactory,
 * which picks the strategy class and fills in whatever the detail still lacks. The heavier ones
 * start a real board and reach strategy and detail through its PindroScene, because refilling,
 * post-game writing and restarting act on the board, the database or the director. The detail is
 * the shared state: tests write counters and times into it and read the outcome back from it.
 * Values must therefore be set before the strategy call that reads them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <typeinfo>

#include "BoardFixture.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/SceneStrategy.h"
#include "board/strategies/BasePlayStrategy.h"
#include "board/strategies/PlayStrategyFactory.h"
#include "board/strategies/SoloPlayerWithStoryPlayStrategy.h"
#include "board/strategies/SoloPlayerWithoutStoryPlayStrategy.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GameLogModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/RefDictionary.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "multiplayer/strategies/MultiPlayerMultipleDevicesPlayStrategy.h"
#include "multiplayer/strategies/MultiPlayerSingleDevicePlayStrategy.h"

// The strategy of each mode and the rules that tell the modes apart.
namespace {

// One row of the mode table. The mode is a plain int so that a row can hold a number such as 7,
// which the test casts to GameMode.
struct ModeCase {
    const char* name;
    int mode;
    const char* strategy;  // "story", "solo", "nearby", "split" or "none"
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ModeCase; without it a failing row would be printed as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class StrategyOfMode : public BoardFixture, public ::testing::WithParamInterface<ModeCase> {};

// The factory returns the base type, so the concrete class is read back by trying casts in turn
// and turning the first that succeeds into a word. The word, not the pointer, is compared, which
// makes a failure readable.
TEST_P(StrategyOfMode, FactoryMakesTheModesStrategyInitialisedWithTheDetail) {
    const ModeCase& c = GetParam();
    GameBoardDetail* detail = GameBoardDetail::create();
    detail->setMode(static_cast<GameMode>(c.mode));
    BasePlayStrategy* strategy = PlayStrategyFactory::sharedInstance()->getPlayStrategyBy(detail);
    // The first matching cast wins. If one strategy class derives from another, the derived one
    // must be asked first, or it would be reported under its base's word.
    const std::string kind =
        strategy == nullptr                                                           ? "none"
        : dynamic_cast<SoloPlayerWithoutStoryPlayStrategy*>(strategy) != nullptr      ? "solo"
        : dynamic_cast<SoloPlayerWithStoryPlayStrategy*>(strategy) != nullptr         ? "story"
        : dynamic_cast<MultiPlayerMultipleDevicesPlayStrategy*>(strategy) != nullptr ? "nearby"
        : dynamic_cast<MultiPlayerSingleDevicePlayStrategy*>(strategy) != nullptr    ? "split"
                                                                                      : "other";
    EXPECT_EQ(kind, c.strategy);
    // Leaves after the comparison with "none", since the checks below go through the pointer.
    if (strategy == nullptr) return;
    EXPECT_EQ(strategy->getGameBoardDetail(), detail);
    EXPECT_EQ(strategy->getStudentId()->getValue(), studentId_) << "the logged-in learner joins an empty detail";
    // The detail was given no size, so 4 by 6 comes from the factory call; a detail that already
    // has its rows keeps them, as ADetailWithALearnerKeepsItsTallies shows.
    EXPECT_EQ(detail->getRows(), 4);
    EXPECT_EQ(detail->getCols(), 6);
    EXPECT_TRUE(strategy->getIsVoiceEnabled());
}

// Modes 0, 2 and 7 all end at the story strategy, so story is also the answer for a number that
// has no strategy of its own here. The generator's names become part of the test names and must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, StrategyOfMode,
                         ::testing::Values(ModeCase{"Story", 0, "story"}, ModeCase{"SoloWithoutStory", 1, "solo"},
                                           ModeCase{"OnlineIsStory", 2, "story"},
                                           ModeCase{"UnknownSevenIsStory", 7, "story"},
                                           ModeCase{"NearbyDevices", 3, "nearby"},
                                           ModeCase{"SplitScreen", 4, "split"}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

class PlayStrategies : public BoardFixture {
protected:
    // Takes the same route as the game: a new detail, its mode, then the factory. The result is
    // null when the factory gives nothing or a strategy of another class. No reference is taken
    // here, so the pointer must not be used after a drain.
    template <class Strategy>
    Strategy* make(GameMode mode) {
        GameBoardDetail* detail = GameBoardDetail::create();
        detail->setMode(mode);
        return dynamic_cast<Strategy*>(PlayStrategyFactory::sharedInstance()->getPlayStrategyBy(detail));
    }
};

// Two calls without a drain give the same object. After the drain, a count of 1 shows a newly made
// factory with a single reference. Comparing the two addresses would prove nothing, as freed
// memory may be handed out again.
TEST_F(PlayStrategies, FactoryIsRememberedUntilReleasedThenMadeAfresh) {
    PlayStrategyFactory* first = PlayStrategyFactory::sharedInstance();
    EXPECT_EQ(PlayStrategyFactory::sharedInstance(), first);
    drain();
    PlayStrategyFactory* second = PlayStrategyFactory::sharedInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getReferenceCount(), 1u);
}

TEST_F(PlayStrategies, ADetailWithALearnerKeepsItsTallies) {
    GameBoardDetail* detail = GameBoardDetail::create();
    detail->setMode(kGameModeSoloWithoutStory);
    // With a learner already set, the factory must not treat the detail as empty: 4242 has to
    // survive instead of being replaced by the logged-in studentId_. These values have to be in
    // place before the factory call.
    detail->setStudentId(BoxedInteger::create(4242));
    detail->setTotalCandiesWithPlayer(17);
    detail->setRows(5);
    // The returned strategy is not needed; what counts is what the call leaves unchanged in the
    // detail.
    PlayStrategyFactory::sharedInstance()->getPlayStrategyBy(detail);
    EXPECT_EQ(detail->getStudentId()->getValue(), 4242);
    EXPECT_EQ(detail->getTotalCandiesWithPlayer(), 17);
    EXPECT_EQ(detail->getRows(), 5) << "a board size once set stays";
}

TEST_F(PlayStrategies, RulesOfTheTwoSoloModes) {
    auto* story = make<SoloPlayerWithStoryPlayStrategy>(kGameModeStory);
    auto* solo = make<SoloPlayerWithoutStoryPlayStrategy>(kGameModeSoloWithoutStory);
    ASSERT_NE(story, nullptr);
    ASSERT_NE(solo, nullptr);
    EXPECT_FALSE(story->canTimeRunOut());
    EXPECT_FALSE(story->shouldEndGameOnAllAnswersEaten());
    EXPECT_TRUE(story->shouldUpdateStoryProgress());
    EXPECT_TRUE(story->touchNotToBehandled());
    EXPECT_EQ(story->getResultScreenName()->text(), "DefaultResultLayer");
    // The story answer depends on the argument: 0 gives a fully transparent button and 1 gives
    // 160, while the solo strategy below already gives 160 for 0.
    EXPECT_EQ(story->getSettingsButtonOpacityFor(0), 0);
    EXPECT_EQ(story->getSettingsButtonOpacityFor(1), 160);
    EXPECT_FALSE(story->refreshBoard()) << "a story board never refills instead of ending";

    EXPECT_TRUE(solo->canTimeRunOut());
    EXPECT_TRUE(solo->shouldEndGameOnAllAnswersEaten());
    EXPECT_FALSE(solo->shouldUpdateStoryProgress());
    EXPECT_FALSE(solo->touchNotToBehandled());
    EXPECT_FALSE(solo->allPlayersDefeated());
    EXPECT_EQ(solo->getResultScreenName()->text(), "MultiPlayerResultLayer");
    EXPECT_EQ(solo->getQuitMessage()->text(), "Do you really want to quit?");
    EXPECT_EQ(solo->getCandyCounterImage()->text(), "counter-candy-blue");
    EXPECT_EQ(solo->getOpponentCandyCounterImage()->text(), "counter-candy-yellow");
    EXPECT_TRUE(solo->isCandyCounterForOpponentVisible());
    EXPECT_EQ(solo->getSettingsButtonOpacityFor(0), 160);
    // An empty array is expected, not null, so a caller may loop over it without a check.
    EXPECT_EQ(solo->getLights()->count(), 0u);
}

// The scene strategy is made on first use and then kept. Asking by name returns the same object,
// so the name passed in has no influence on a solo board.
TEST_F(PlayStrategies, SoloSceneStrategyIsMadeOnceWithNinetySecondsAndAHundredCandies) {
    auto* solo = make<SoloPlayerWithoutStoryPlayStrategy>(kGameModeSoloWithoutStory);
    SceneStrategy* first = solo->getCurrentSceneStrategy();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(solo->getCurrentSceneStrategy(), first);
    EXPECT_EQ(solo->getSceneStrategyForName(BoxedString::create("AnyLevel")), first);
    EXPECT_EQ(first->getTimeInSeconds(), 90);
    EXPECT_EQ(first->getTotalCandiesToCollect(), 100);
}

// Pins the limit from both sides: 15 seconds left is too few to refill, 16 is enough. The refill
// goes through a running board, so one is started first.
TEST_F(PlayStrategies, SoloEndOnEatenAnswersRefillsWithSixteenSecondsLeftAndShowsTheResultWithFifteen) {
    PindroScene* layer = startSoloBoard();
    auto* solo = dynamic_cast<SoloPlayerWithoutStoryPlayStrategy*>(layer->getPlayStrategy());
    ASSERT_NE(solo, nullptr);
    GameBoardDetail* detail = solo->getGameBoardDetail();
    // The refusing case has to come first. A successful refill sets the refresh flag, and the
    // check that a refusal leaves it unset would then fail.
    detail->setCountTime(15);
    EXPECT_FALSE(solo->refreshBoard());
    EXPECT_FALSE(detail->getRefreshBoard());
    detail->setCountTime(16);
    EXPECT_TRUE(solo->refreshBoard());
    EXPECT_TRUE(detail->getRefreshBoard()) << "the board marks the detail as refreshing";
}

TEST_F(PlayStrategies, PostGameWorkWritesOnceCountsTheWinAndSetsTheLearnersTotal) {
    PindroScene* layer = startSoloBoard();
    BasePlayStrategy* strategy = layer->getPlayStrategy();
    GameBoardDetail* detail = strategy->getGameBoardDetail();
    // Stores a total of 40 in the learner's record before the game is closed, because the
    // post-game work starts from the stored total. The lambda is called on the spot to build the
    // field dictionary inside the argument list.
    FacadeFactory::getSharedStudentFacadeInstance()->updateFieldsByEntityId(
        BoxedInteger::create(studentId_), [] {
            RefDictionary* fields = RefDictionary::create();
            fields->set("totalCandies", BoxedInteger::create(40));
            return fields;
        }());
    Equation* eaten = layer->getResponse()->getCorrectEquations()->atAs<Equation>(0);
    // Puts one log in the strategy's list, so that the post-game work has something to write; it
    // empties the list afterwards.
    strategy->createGameLogWithResult(eaten, 1);
    detail->setCandiesEaten(7);
    detail->setCountTime(3);
    detail->setGameOverReason(kEndReasonAllAnswersEaten);
    const int winsBefore = detail->getWins();
    strategy->doPostGameOverActivities();
    EXPECT_EQ(strategy->getGameLogs()->count(), 0u);
    // The opponent ate nothing, so 7 against 0 counts as a win for this side and leaves the other
    // side's wins at 0.
    EXPECT_EQ(detail->getWins(), winsBefore + 1) << "7 against the opponent's 0";
    EXPECT_EQ(detail->getOtherWins(), 0);
    EXPECT_EQ(detail->getTotalCandiesWithPlayer(), 40 + 7) << "the stored total read before the write, plus this game";
    EXPECT_EQ(queryInt("select count(*) from GameLogs"), 1);
    // The list was emptied by the first call, so there is nothing left to insert and the table
    // still holds one row.
    strategy->doPostGameOverActivities();
    EXPECT_EQ(queryInt("select count(*) from GameLogs"), 1) << "a second call writes no log twice";
}

TEST_F(PlayStrategies, StoryBoardOutsideALevelSetsItselfUpLikeASoloBoard) {
    // No mode is given and the name belongs to no level in progress, yet the board must come up
    // complete: started, with floating sprites, a running count-down, a background and a play
    // record.
    runScene(PindroScene::scene("TikTokBoard"));
    advance(1.5f);
    PindroScene* layer = board();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(dynamic_cast<SoloPlayerWithStoryPlayStrategy*>(layer->getPlayStrategy()), nullptr);
    EXPECT_TRUE(layer->getGameStarted());
    EXPECT_GT(layer->getFloatingSprites()->count(), 0u);
    EXPECT_TRUE(layer->isCountDownRunning());
    EXPECT_NE(layer->getBackgroundLayer(), nullptr);
    EXPECT_EQ(queryText("select status from GamePlays"), "IN_PROGRESS");
    // Time never runs out on a story board.
    layer->getPlayStrategy()->getGameBoardDetail()->setCountTime(1);
    // Three seconds from 1 take the counter below zero, to about -2. The count-down goes on
    // running, but reaching zero does not end a story board.
    advance(3.0f);
    EXPECT_FALSE(layer->isGameOver());
    EXPECT_LT(layer->getPlayStrategy()->getGameBoardDetail()->getCountTime(), 0);
}

TEST_F(PlayStrategies, SplitScreenSceneHoldsTwoTurnedHalfBoards) {
    Scene* scene = PindroScene::sceneWithMode("PindroScene", kGameModeSplitScreen);
    auto* left = scene->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag);
    auto* right = scene->getChildByTagAs<PindroScene>(PindroScene::kRightBoardTag);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The SceneNode:: prefix picks the base class's getter, whatever PindroScene declares under
    // the same name, so this reads the rotation the node is placed with.
    EXPECT_EQ(left->SceneNode::getRotation(), 90.0f);
    EXPECT_EQ(right->SceneNode::getRotation(), -90.0f);
    const float scale = left->SceneNode::getScale();
    // Each board is half the window wide and at most 95 % of its height once turned.
    EXPECT_LE(left->getSzWin().height * scale, kPhoneWidth / 2.0f + 0.5f);
    EXPECT_LE(left->getSzWin().width * scale, kPhoneHeight * 0.95f + 0.5f);
    // Each board lays itself out with its sides swapped, because it is turned a quarter: its width
    // runs along the phone's height and its height along half the phone's width. At scale 1 it
    // just fills its half, and a larger scale would break the two limits above.
    EXPECT_FLOAT_EQ(left->getSzWin().width, kPhoneHeight * 0.95f);
    EXPECT_FLOAT_EQ(left->getSzWin().height, kPhoneWidth * 0.5f);
    EXPECT_FLOAT_EQ(right->SceneNode::getPosition().y, 0.0f);
    EXPECT_GT(right->SceneNode::getPosition().x, kPhoneWidth / 2.0f);
}

}  // namespace

namespace {

// A restart puts a new board in place of the board's scene, whether the board
// was pushed over a home or runs alone: nothing of the old board stays in the
// stack to come back to when the new one is left.
struct RestartStackCase {
    const char* name;
    // True pushes the solo board over a running home scene; false starts it through
    // startSoloBoard, with no home below it to return to.
    bool overAHome;
};

void PrintTo(const RestartStackCase& c, std::ostream* os) { *os << c.name; }

class RestartOfASoloBoard : public BoardFixture, public ::testing::WithParamInterface<RestartStackCase> {};

// Restarts from a paused board and checks three things: the game is new, the stack has kept its
// depth, and a home below is what comes up next.
TEST_P(RestartOfASoloBoard, PutsANewSoloBoardInPlaceOfTheOldOnesScene) {
    RefPtr<Scene> home;
    PindroScene* layer = nullptr;
    if (GetParam().overAHome) {
        home = runScene(nullptr);
        director()->pushScene(PindroScene::sceneWithMode("PindroScene", kGameModeSoloWithoutStory));
        // The count-down marks a board that is fully up. A result below zero fails the test, so
        // the wait may last ten seconds at most. board() is tested for null first, as the pushed
        // scene may not be running yet.
        ASSERT_GE(secondsUntil([this] { return board() != nullptr && board()->isCountDownRunning(); }, 10.0f), 0.0f);
        layer = board();
    } else {
        layer = startSoloBoard();
    }
    ASSERT_NE(layer, nullptr);
    // Taken once the board is up, so that a pushed home is already counted in the depth the
    // restart has to keep.
    const std::size_t depth = director()->getStackDepth();
    // Both references keep the old scene and board alive through the restart. Without them their
    // addresses could be reused by the new ones, which would spoil the inequality checks, and old
    // could not be asked for its detail.
    RefPtr<Scene> first(director()->getRunningScene());
    RefPtr<PindroScene> old(layer);
    // Paused on purpose: the restart has to resume the director itself, or the new board would
    // stand still.
    director()->pause();
    layer->getPlayStrategy()->onRestartClicked();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(played("bleep"));
    // Gives the director frames in which to put the new scene in place before it is read.
    tick(3);
    Scene* next = director()->getRunningScene();
    ASSERT_NE(next, first.get());
    // A solo board sits under the same tag as the left half of a split screen.
    PindroScene* fresh = next->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old.get());
    EXPECT_NE(fresh->getPlayStrategy()->getGameBoardDetail(), old->getPlayStrategy()->getGameBoardDetail())
        << "a restart is a new game";
    // Pushing the new board instead of replacing the old one would give depth + 1.
    EXPECT_EQ(director()->getStackDepth(), depth) << "the old board's scene is left in the stack";
    // Only the pushed case has a home. Popping once must reach it directly; an old board left in
    // the stack would come up here instead.
    if (home) {
        director()->popScene();
        tick();
        EXPECT_EQ(director()->getRunningScene(), home.get()) << "leaving the new board goes back to the home";
    }
}

INSTANTIATE_TEST_SUITE_P(Stacks, RestartOfASoloBoard,
                         ::testing::Values(RestartStackCase{"Alone", false}, RestartStackCase{"OverAHome", true}),
                         [](const ::testing::TestParamInfo<RestartStackCase>& info) { return info.param.name; });

}  // namespace
