/*
 * Drives a running solo board through BoardFixture and checks its candies from placing to refill.
 * Candies are eaten here by changing their tag and visibility directly, so the tests reach a
 * wanted layout without walking the hero. The cell queries and the layer's own counts are then
 * compared with that layout, and advance() moves board time past the refill's delays. Further
 * groups copy a board to a second one through a begin message, turn split-screen touches into
 * board space, and start a board for which no equation can be generated. In the solo tests the
 * board has to be started first, because the helpers read the candies from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/Session.h"
#include <ostream>
#include <string>

#include "BoardFixture.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/SkeletonCharacter.h"
#include "characters/heroes/Zavo.h"
#include "characters/consumables/BaseConsumable.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "math/EquationGeneratorResponse.h"
#include "multiplayer/MessageGameBegin.h"

// The candies of a running board: what eaten candies leave behind, when the
// board needs new candies, and the refill itself.
namespace {

// Changes nothing but the candy itself: no hero, score or strategy is involved. Tests that need
// the tallies to follow an eaten candy have to report it to the board instead.
void eat(BaseConsumable* candy) { candy->updateAndTagAndIsVisible(BoxedString::create(""), BaseConsumable::kEatenTag, false); }

class BoardCandies : public BoardFixture {
protected:
    // Eats correct candies until `left` remain; answers the cells that remain.
    std::vector<std::pair<int, int>> leaveCorrect(std::size_t left) {
        // The list is a snapshot that is eaten from the back, so the survivors are the first
        // `left` cells of the query. With 5 correct cells and `left` 2, the cells at indices 4, 3
        // and 2 are eaten and those at 0 and 1 are returned. If the board has fewer correct cells
        // than asked for, nothing is eaten and the result is shorter, which is why callers check
        // its size.
        auto cells = cellsWhere(true);
        while (cells.size() > left) {
            eat(candyAt(cells.back().first, cells.back().second));
            cells.pop_back();
        }
        return cells;
    }
};

TEST_F(BoardCandies, EatenCandiesStayInTheListHiddenAndTheQueriesSkipThem) {
    PindroScene* layer = startSoloBoard();
    // Taken before anything is eaten. The sum of correct and wrong cells equals this number only
    // now; after one of each is eaten the queries add up to two less while the list keeps its
    // length.
    const std::size_t placed = layer->getFloatingSprites()->count();
    const auto correct = cellsWhere(true);
    const auto wrong = cellsWhere(false);
    ASSERT_FALSE(correct.empty());
    ASSERT_FALSE(wrong.empty());
    EXPECT_EQ(correct.size() + wrong.size(), placed);
    EXPECT_EQ(layer->getTotalAnswersLeft(), static_cast<int>(correct.size()));
    EXPECT_EQ(layer->getTotalInCorrectAnswersLeft(), static_cast<int>(wrong.size()));
    // The pointer is kept so that the later lookup by cell can be shown to give the very same
    // candy, although its tag has changed by then.
    BaseConsumable* first = candyAt(correct.front().first, correct.front().second);
    eat(first);
    eat(candyAt(wrong.front().first, wrong.front().second));
    EXPECT_EQ(layer->getFloatingSprites()->count(), placed) << "eaten candies stay until the next refill";
    EXPECT_EQ(cellsWhere(true).size(), correct.size() - 1);
    EXPECT_EQ(cellsWhere(false).size(), wrong.size() - 1);
    EXPECT_EQ(candyAt(correct.front().first, correct.front().second), first) << "an eaten candy is still found";
    EXPECT_EQ(first->getTag(), BaseConsumable::kEatenTag);
    EXPECT_EQ(layer->getTotalCorrectAnswers(), static_cast<int>(correct.size())) << "the response still counts it";
}

// Zavo in a monster's place, with the reach a case gives it.
class ReachingZavo : public Zavo {
public:
    static ReachingZavo* create() { return makeAutoreleased<ReachingZavo>(); }
    // Reads the public field at each call, so a test can set the reach after the figure has been
    // created.
    PointF getAttackRadius() override { return reach; }
    PointF reach;
};

// One row of the refill table: how many correct candies stay, where the monster stands and how far
// it reaches. A row with the monster on the first left candy needs correctLeft of at least 1,
// since the test reads the front of the list of cells left.
struct RefillCase {
    const char* name;
    std::size_t correctLeft;
    int monster;  // -1 none, 0 on the first left candy, 1 on a cell of its own
    PointF reach;  // (0, 0): its own cell only; (6, 6): the whole board
    bool needsNewCandies;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside the
// struct. Failures then print the case's name instead of the bytes of the struct.
void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }

class RefillNeed : public BoardCandies, public ::testing::WithParamInterface<RefillCase> {};

// The table fixes the rule by its edges. With no correct candy left the board needs new ones. With
// one or two left it needs them if the monster covers every one of them. With three left it does
// not, even when the monster reaches the whole board.
TEST_P(RefillNeed, BoardNeedsNewCandiesOnlyWhenNoReachableCorrectCandyIsLeft) {
    const RefillCase& c = GetParam();
    PindroScene* layer = startSoloBoard();
    BasePlayStrategy* strategy = layer->getPlayStrategy();
    // The board's own monster reaches farther than one cell: the table uses a
    // figure whose reach is known instead.
    removeBadCharacter();
    // The place must be empty before the test's own figure is added, as the check further down
    // expects the strategy to answer that figure as its bad character.
    ASSERT_EQ(strategy->getBadCharacter(), nullptr);
    const auto left = leaveCorrect(c.correctLeft);
    ASSERT_EQ(left.size(), c.correctLeft);
    if (c.monster >= 0) {
        ReachingZavo* monster = ReachingZavo::create();
        ASSERT_TRUE(monster->initCharacter());
        monster->reach = c.reach;
        monster->adjustScaleFor(kSecondPlayerContext);
        strategy->addPlayerToGridAboveCandies(monster, true);
        // A cell of its own: none of the candies left.
        std::pair<int, int> cell = c.monster == 0 ? left.front() : std::make_pair(0, 0);
        // Runs only for monster 1 and tries the cells row by row, six columns each, until one
        // holds none of the candies left. With candies left on (0, 0) and (1, 0), i = 0 and 1 are
        // refused and i = 2 gives (2, 0). The table leaves at most three candies, so a free cell
        // is found by the fourth try.
        for (int i = 0; c.monster == 1 && i < 24; ++i) {
            cell = std::make_pair(i % 6, i / 6);
            if (std::find(left.begin(), left.end(), cell) == left.end()) break;
        }
        // The grid cell has to be turned into a content point first, because a character's
        // position is not counted in cells.
        monster->setPosition(layer->getLandGrid()->grid2ContentPoint(cell.first, cell.second));
        ASSERT_EQ(strategy->getBadCharacter(), monster);
    }
    EXPECT_EQ(layer->noCorrectAnswerOnTheBoard(), c.needsNewCandies);
    // The wrong candies were not touched by leaveCorrect, yet the expected value depends on the
    // correct ones alone: a board with only wrong candies counts as having none left.
    EXPECT_EQ(layer->anyCandiesLeft(), c.correctLeft > 0);
}

// GoogleTest builds the test names from the strings given here, so each must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RefillNeed,
    ::testing::Values(RefillCase{"NoneLeft", 0, -1, PointF(), true},
                      RefillCase{"OneLeftWithoutAMonster", 1, -1, PointF(), false},
                      RefillCase{"OneLeftGuardedByTheMonster", 1, 0, PointF(), true},
                      RefillCase{"OneLeftOutOfTheMonstersReach", 1, 1, PointF(), false},
                      RefillCase{"TwoLeftOneGuarded", 2, 0, PointF(), false},
                      RefillCase{"TwoLeftBothInReach", 2, 1, PointF(6, 6), true},
                      RefillCase{"ThreeLeftNeverRefill", 3, 1, PointF(6, 6), false}),
    [](const ::testing::TestParamInfo<RefillCase>& info) { return std::string(info.param.name); });

// The refill has two delays, and the steps below stop on either side of them. New candies come at
// 1.5 s, so the checks are at 1.4 s and 1.6 s. The refill is over 1.3 s later, at 2.8 s, and the
// last check is at 3.0 s.
TEST_F(BoardCandies, RefillClearsTheBoardThenPlacesNewCandiesInTheSameGamePlay) {
    PindroScene* layer = startSoloBoard();
    const int equationsBefore = queryInt("select count(*) from GamePlayEquations");
    leaveCorrect(0);
    EXPECT_TRUE(layer->canSpawnNewCandies());
    layer->spawnNewCandies();
    EXPECT_TRUE(layer->getIsReSpawning());
    EXPECT_FALSE(layer->canSpawnNewCandies()) << "one refill at a time";
    EXPECT_EQ(layer->getFloatingSprites()->count(), 0u) << "the list empties at once";
    advance(1.4f);
    EXPECT_EQ(layer->getFloatingSprites()->count(), 0u);
    advance(0.2f);
    EXPECT_GT(cellsWhere(true).size(), 0u) << "new candies 1.5 s after the refill began";
    EXPECT_TRUE(layer->getIsReSpawning());
    // More equations but still one play: a refill adds rows under the same gamePlayId and opens no
    // new GamePlays row.
    EXPECT_GT(queryInt("select count(*) from GamePlayEquations"), equationsBefore);
    EXPECT_EQ(queryInt("select count(*) from GamePlays"), 1);
    EXPECT_EQ(queryInt("select count(distinct gamePlayId) from GamePlayEquations"), 1);
    advance(1.4f);
    EXPECT_FALSE(layer->getIsReSpawning()) << "1.3 s after the new candies";
    EXPECT_TRUE(played("woosh-reverse"));
    EXPECT_FALSE(layer->isGameOver());
}

TEST_F(BoardCandies, RefillsLeaveNoOldCandyNodeBehind) {
    PindroScene* layer = startSoloBoard();
    // Counts the candy nodes among the layer's children, independently of the floating sprites
    // list. The list empties as soon as a refill starts, so a faded candy that stayed attached to
    // the layer would show up only here.
    auto candyNodes = [layer] {
        std::size_t count = 0;
        for (SceneNode* child : layer->getChildren()) count += dynamic_cast<BaseConsumable*>(child) != nullptr ? 1 : 0;
        return count;
    };
    ASSERT_EQ(candyNodes(), layer->getFloatingSprites()->count());
    for (int refill = 0; refill < 3; ++refill) {
        SCOPED_TRACE(refill);
        leaveCorrect(0);
        ASSERT_TRUE(layer->canSpawnNewCandies());
        layer->spawnNewCandies();
        advance(1.6f);
        ASSERT_GT(layer->getFloatingSprites()->count(), 0u);
        EXPECT_EQ(candyNodes(), layer->getFloatingSprites()->count()) << "the faded candies left the board";
        // Together with the 1.6 s above this makes 3.0 s, past the 2.8 s a refill lasts. With a
        // shorter wait the next round's canSpawnNewCandies() would still answer false.
        advance(1.4f);
    }
}

TEST_F(BoardCandies, BoardIsItsOwnOneLayerLevel) {
    PindroScene* layer = startSoloBoard();
    const PointF cell(2, 3);
    EXPECT_EQ(layer->getGridPtFromLayerToLevel(cell), cell);
    EXPECT_EQ(layer->getGridPtFromLevelToLayer(cell), cell);
    EXPECT_EQ(layer->getContentPtFromLayerToLevel(cell, 4), cell);
    EXPECT_EQ(layer->getScreenIndexFromGridCoordinates(cell), 0);
    EXPECT_EQ(layer->getCurrentLayerForPosition(cell), static_cast<GameLevelLayer*>(layer));
    EXPECT_EQ(layer->getCharacterByName(BoxedString::create("Doze")), nullptr);
    EXPECT_EQ(layer->gridToContentCoordinates(cell), layer->getLandGrid()->grid2ContentCoord(cell));
    SceneNode* node = SceneNode::create();
    // The child is added through the NodeInterface base, and the parent and z order are then read
    // back from the node, so the call must end in the same child list as a direct one.
    static_cast<NodeInterface*>(layer)->addChild(node, 7);
    EXPECT_EQ(node->getParent(), layer);
    EXPECT_EQ(node->getLocalZOrder(), 7);
}

TEST_F(BoardCandies, LeavingABoardThatNeverStartedDoesNothingForTheMissingParts) {
    // The reference held here keeps the layer alive after the director lets go of its scene, so
    // its parent and count-down can still be asked for at the end.
    RefPtr<PindroScene> layer(PindroScene::create());
    Scene* scene = Scene::create();
    scene->addChild(layer.get(), 1);
    runScene(scene);
    director()->reset();
    drain();
    EXPECT_EQ(layer->SceneNode::getParent(), nullptr);
    EXPECT_FALSE(layer->isCountDownRunning());
}

}  // namespace

namespace {

class BoardBeginMessage : public BoardCandies {};

// The message is taken from one board and applied to another that has already placed different
// candies. Afterwards each of the 36 cells must agree in being empty or filled, in colour and in
// whether its candy is correct.
TEST_F(BoardBeginMessage, SecondDeviceBuildsTheSameLayoutColoursAndTruthFromTheMessage) {
    PindroScene* first = startSoloBoard();
    const MessageGameBegin message = first->buildBeginMessage(first->getResponse()->getAllCombinedAnswers());
    EXPECT_EQ(message.messageType, 1);
    EXPECT_EQ(message.timeout, first->getPlayStrategy()->getGameBoardDetail()->getCountTime());
    EXPECT_GT(message.studentGrade, 0);
    EXPECT_GE(message.resultSubTypeEnum, 1);
    EXPECT_LE(message.resultSubTypeEnum, 6);
    EXPECT_GT(std::strlen(message.topicCode), 0u);
    int correctCells = 0;
    int filledCells = 0;
    for (int column = 0; column < 6; ++column) {
        for (int row = 0; row < 6; ++row) {
            // An op of 'Z' leaves the cell out of both counts. The comparison further down tells
            // an empty cell by a candyIndex of -1 instead, so a message has to set both marks
            // consistently. The grid is indexed by column first, then row.
            if (message.grid[column][row].op == 'Z') continue;
            ++filledCells;
            correctCells += message.grid[column][row].isCorrect ? 1 : 0;
        }
    }
    ASSERT_GT(filledCells, 0);

    // The peer's board, already started on its own candies, takes the message.
    RefPtr<PindroScene> keptFirst(first);
    director()->pushScene(PindroScene::sceneWithMode("PindroScene", kGameModeSoloWithoutStory));
    // board() may still answer the first board or null while the new scene comes up, so the wait
    // asks for a different board whose count-down already runs.
    ASSERT_GE(secondsUntil([&] { return board() != first && board() != nullptr && board()->isCountDownRunning(); },
                           10.0f),
              0.0f);
    RefPtr<PindroScene> second(board());
    EXPECT_TRUE(second->initializeGameWithData(message));
    EXPECT_EQ(second->getInitialTotalCorrectAnswers(), correctCells);
    EXPECT_EQ(second->getPlayStrategy()->getGameBoardDetail()->getCountTime(), message.timeout);
    for (int column = 0; column < 6; ++column) {
        for (int row = 0; row < 6; ++row) {
            const GridCellInfo& peer = message.grid[column][row];
            BaseConsumable* candy = second->findTileForLocation(column, row);
            if (peer.candyIndex == -1) {
                EXPECT_EQ(candy, nullptr) << column << "x" << row;
                continue;
            }
            ASSERT_NE(candy, nullptr) << column << "x" << row;
            EXPECT_EQ(candy->getIndex(), peer.candyIndex) << "the peer's colour";
            // Compares two truth values, so it fails in both directions: for a correct candy that
            // lost its tag and for a wrong one that gained it.
            EXPECT_EQ(candy->getTag() == BaseConsumable::kCorrectTag, peer.isCorrect) << column << "x" << row;
        }
    }
}

struct TouchCase {
    const char* name;
    int tag;         // the board of the split screen
    PointF window;   // the touch, in window points (y up)
    PointF onBoard;  // where it lands in the board's own space
};

void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class SplitScreenTouch : public BoardFixture, public ::testing::WithParamInterface<TouchCase> {};

// The scene is built but not run, so the mapping may rely only on what sceneWithMode sets up. The
// board's y comes from the window's x: 300 stays 300 on the left, and 1000 becomes 1365 - 1000 =
// 365 on the right. Both touches have window y 500, and their expected x values, 254.6 and 475.0,
// add up to the board's width of 729.6.
TEST_P(SplitScreenTouch, TouchIsTurnedIntoTheBoardsOwnSpace) {
    const TouchCase& c = GetParam();
    Scene* scene = PindroScene::sceneWithMode("PindroScene", kGameModeSplitScreen);
    auto* layer = scene->getChildByTagAs<PindroScene>(c.tag);
    ASSERT_NE(layer, nullptr);
    PointF point = c.window;
    const PointF result = layer->translatePointAsNeeded(point);
    EXPECT_NEAR(result.x, c.onBoard.x, 0.01f);
    EXPECT_NEAR(result.y, c.onBoard.y, 0.01f);
}

// The phone window is 1365 x 768; each board is 729.6 x 682.5 before it is turned.
INSTANTIATE_TEST_SUITE_P(Table, SplitScreenTouch,
                         ::testing::Values(TouchCase{"LeftBoardTurnedBy90", 1000, PointF(300, 500), PointF(254.6f, 300)},
                                           TouchCase{"RightBoardIsMirroredFirst", 1001, PointF(1000, 500),
                                                     PointF(475.0f, 365)}),
                         [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class BoardWithoutEquations : public BoardFixture {};

// The session has to end before the board starts, since the candies are chosen during the start.
// The board is then expected to have no response at all, so code that reads getResponse() must
// allow for null.
TEST_F(BoardWithoutEquations, AnEmptyGenerationIsTriedFourTimesThenTheBoardStaysEmptyAndSaysSo) {
    // A learner the store does not know: nothing can be chosen to test.
    Session::getSharedInstance()->terminateSession();
    PindroScene* layer = startSoloBoard();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getFloatingSprites()->count(), 0u);
    EXPECT_EQ(layer->getResponse(), nullptr);
    EXPECT_TRUE(logged("The generation gave no equation (attempt 4)"));
    EXPECT_TRUE(logged("No equations after 4 attempts: nothing is placed"));
    EXPECT_EQ(queryInt("select count(*) from GamePlays"), 0) << "no play without equations";
    advance(2.0f);
    EXPECT_TRUE(layer->isCountDownRunning()) << "the board goes on without candies";
}

}  // namespace
