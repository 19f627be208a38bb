// Two nearby devices played in one process: two boards of mode 3, each with
// its own strategy, linked by a loopback transport that delivers a text on
// the next frame. From the search to active play, the replayed moves and
// meals, the end and what the learner store keeps, and a peer that goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LoopbackPeerTransport.h"
#include "TwoPlayerFixture.h"
#include "app/RefVec2.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "data/models/GameLogModel.h"
#include "engine/BoxedValues.h"
#include "engine/EngineThread.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "multiplayer/strategies/MultiPlayerMultipleDevicesPlayStrategy.h"
#include "screens/result/MultiPlayerResultLayer.h"

namespace {

// Holds both devices of a match. A test calls startMatch and then waits until both boards are
// active before it asks who is player 1 or moves a hero, because roles and candies are settled by
// the messages in between.
class NearbyMatch : public TwoPlayerFixture {
protected:
    // A text sent in the last frames may still wait as an engine task. It is dropped before the
    // base takes down what it would be delivered to, and so cannot run into the next test either.
    void TearDown() override {
        EngineThread::discardPendingTasks();
        TwoPlayerFixture::TearDown();
    }

    // Both boards in one scene, A (tag 1000) for ava and B (tag 1001) for ben.
    void startMatch(int randomA, int randomB, int rowsA = 4, int rowsB = 4) {
        // The loop goes over the addresses of the two members, so that it fills the members
        // themselves.
        for (GameBoardDetail** detail : {&detailA_, &detailB_}) {
            *detail = GameBoardDetail::create();
            (*detail)->setMode(kGameModeNearbyDevices);
        }
        // The numbers that decide who is player 1 are preset to make the outcome predictable.
        // Equal numbers are allowed and lead to a new draw.
        detailA_->setOurRandom(randomA);
        detailB_->setOurRandom(randomB);
        detailA_->setRows(rowsA);
        detailB_->setRows(rowsB);
        // The link tells its ends apart by these details, so they must exist first, and it must be
        // the shared provider before the boards are made, whose strategies get their ends from it.
        link_ = new LoopbackPeerTransport(detailA_, avaId_, detailB_, benId_);
        MultiplayerHelperProvider::setSharedInstance(link_);
        // The provider now keeps the link, and link_ is a borrowed pointer from here on.
        link_->release();
        Scene* scene = Scene::create();
        a_ = PindroScene::createLayerAndAddToAngleAndGameBoardDetailTag("PindroScene", scene, 0.0f, detailA_,
                                                                       PindroScene::kLeftBoardTag);
        b_ = PindroScene::createLayerAndAddToAngleAndGameBoardDetailTag("PindroScene", scene, 0.0f, detailB_,
                                                                       PindroScene::kRightBoardTag);
        runScene(scene);
    }

    // A board may not have a strategy yet, so both are checked for null before their states are
    // read. That makes this fit for polling from the first frame on.
    bool bothActive() const {
        return strategyOf(a_) != nullptr && strategyOf(b_) != nullptr &&
               strategyOf(a_)->getGameState() == kGameStateActive && strategyOf(b_)->getGameState() == kGameStateActive;
    }

    // Asks board A alone: if A is not player 1, B is taken to be. The answer is meaningful once
    // the numbers have been exchanged and not before.
    PindroScene* playerOne() const { return detailA_->getIsPlayer1() ? a_ : b_; }
    PindroScene* playerTwo() const { return detailA_->getIsPlayer1() ? b_ : a_; }

    // The first correct candy of the board, as a cell.
    static std::pair<int, int> correctCell(PindroScene* board) {
        // Positions are stored as floats with the column in x and the row in y. Without a first
        // entry the result is -1, -1, which no cell has, and a caller can test for that.
        RefArray* cells = board->getAnswersPositions();
        auto* first = cells->atAs<RefVec2>(0);
        return first != nullptr ? std::make_pair(static_cast<int>(first->getPosition().x),
                                                 static_cast<int>(first->getPosition().y))
                                : std::make_pair(-1, -1);
    }

    // Touches the cell until the board's own hero stands on it.
    bool walkTo(PindroScene* board, int column, int row) {
        // Tries up to four touches and gives each 180 frames, 3 s at 60 frames a second, so it
        // gives up after 12 s. A board without a hero gives false without a touch.
        Character* hero = board->getPlayStrategy()->getGoodCharacter();
        for (int touch = 0; touch < 4 && hero != nullptr; ++touch) {
            touchCell(board, column, row);
            for (int frame = 0; frame < 180; ++frame) {
                tick();
                const PointF at = board->getLandGrid()->content2GridCoord(hero->getGroundPosition());
                // Both conditions are needed: a hero merely crossing the cell is still moving, and
                // a hero at rest may stand elsewhere.
                if (!hero->getIsMoving() && static_cast<int>(at.x) == column && static_cast<int>(at.y) == row) {
                    // The extra second lets the candy be eaten and the meal's message leave, which
                    // happens half a second after the meal.
                    advance(1.0f);
                    return true;
                }
            }
        }
        return false;
    }

    // Both devices show their results in the same running scene, so a layer is told apart by its
    // detail. The number is returned, not just a yes or no, so that a result shown twice is
    // noticed.
    int resultLayersOf(GameBoardDetail* detail) const {
        int count = 0;
        for (SceneNode* child : director()->getRunningScene()->getChildren()) {
            auto* result = dynamic_cast<MultiPlayerResultLayer*>(child);
            if (result != nullptr && result->getGameBoardDetail() == detail) ++count;
        }
        return count;
    }

    // All null until startMatch. The fixture holds no references: the link retains the details,
    // and the scene carries the boards.
    GameBoardDetail* detailA_ = nullptr;
    GameBoardDetail* detailB_ = nullptr;
    LoopbackPeerTransport* link_ = nullptr;
    PindroScene* a_ = nullptr;
    PindroScene* b_ = nullptr;
};

// The numbers the two boards start with. In the equal case they are not the numbers the match ends
// up with, so the test compares the details' final values.
struct NumbersCase {
    const char* name;
    int randomA;
    int randomB;
};

void PrintTo(const NumbersCase& c, std::ostream* os) { *os << c.name; }

class NearbyMatchNumbers : public NearbyMatch, public ::testing::WithParamInterface<NumbersCase> {};

TEST_P(NearbyMatchNumbers, BothBoardsReachActivePlayAndTheLargerNumberIsPlayerOne) {
    const NumbersCase& c = GetParam();
    startMatch(c.randomA, c.randomB);
    // secondsUntil gives the time that passed, or a negative value if the condition never came
    // true, hence the comparison with zero.
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 30.0f), 0.0f)
        << "states " << strategyOf(a_)->getGameState() << " and " << strategyOf(b_)->getGameState();
    EXPECT_NE(detailA_->getIsPlayer1(), detailB_->getIsPlayer1()) << "exactly one player 1";
    EXPECT_NE(detailA_->getOurRandom(), detailB_->getOurRandom());
    // Uses the numbers as they are after a possible new draw. With 4821 against 1234 board A is
    // player 1; with 4821 twice either may be, as long as the larger final number wins.
    EXPECT_EQ(detailA_->getIsPlayer1(), detailA_->getOurRandom() > detailB_->getOurRandom());
    EXPECT_EQ(detailA_->getOtherRandom(), detailB_->getOurRandom());
    if (c.randomA == c.randomB) {
        EXPECT_TRUE(logged("TIE!"));
    }
    // Both boards show player 1's layout, colours and truth, each with its own equations.
    PindroScene* one = playerOne();
    PindroScene* two = playerTwo();
    // Counts the cells that hold a candy among the 24, because a cell empty on both boards is
    // skipped and two empty boards would otherwise pass.
    int candies = 0;
    for (int column = 0; column < 6; ++column) {
        for (int row = 0; row < 4; ++row) {
            BaseConsumable* mine = one->findTileForLocation(column, row);
            BaseConsumable* theirs = two->findTileForLocation(column, row);
            ASSERT_EQ(mine != nullptr, theirs != nullptr) << column << "x" << row;
            if (mine == nullptr) continue;
            ++candies;
            // Index and correctness must agree in each cell. The equations are left out of the
            // comparison, as each board makes its own.
            EXPECT_EQ(mine->getIndex(), theirs->getIndex()) << column << "x" << row;
            EXPECT_EQ(mine->getTag() == BaseConsumable::kCorrectTag, theirs->getTag() == BaseConsumable::kCorrectTag);
        }
    }
    EXPECT_GT(candies, 0);
    // Player 1 is Doze at the top-left cell on both boards, player 2 Zodoz opposite.
    for (PindroScene* board : {a_, b_}) {
        // On either board the good character is the device's own hero and the bad one stands for
        // the peer. So the same learner is Doze on both boards but good on one and bad on the
        // other.
        auto* hero = dynamic_cast<SkeletonCharacter*>(board->getPlayStrategy()->getGoodCharacter());
        auto* opponent = dynamic_cast<SkeletonCharacter*>(board->getPlayStrategy()->getBadCharacter());
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(opponent, nullptr);
        const bool first = board->getPlayStrategy()->getGameBoardDetail()->getIsPlayer1();
        EXPECT_EQ(hero->className()->text(), first ? "Doze" : "Zodoz");
        EXPECT_EQ(opponent->className()->text(), first ? "Zodoz" : "Doze");
        // The peer's figure is shown faint and makes no sound, which sets it apart from the hero
        // the learner steers.
        EXPECT_FLOAT_EQ(opponent->getOpacity(), 0.4f);
        EXPECT_TRUE(opponent->getIsSoundEffectDisabled());
    }
    // Both devices write to the one store of this process, so the two plays are counted together.
    EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'IN_PROGRESS'"), 2) << "a play for each";
}

INSTANTIATE_TEST_SUITE_P(Table, NearbyMatchNumbers,
                         ::testing::Values(NumbersCase{"FirstBoardLarger", 4821, 1234},
                                           NumbersCase{"SecondBoardLarger", 1234, 4821},
                                           NumbersCase{"EqualNumbersAreDrawnAgain", 4821, 4821}),
                         [](const ::testing::TestParamInfo<NumbersCase>& info) { return std::string(info.param.name); });

TEST_F(NearbyMatch, ABoardWaitingForASlowPeerTakesNoTouchAndBothStartWhenThePeerIsThere) {
    startMatch(4821, 1234);
    // Player 1's board is built and waits for player 2 to say it built its own.
    ASSERT_GE(secondsUntil([this] { return strategyOf(a_)->getGameState() == kGameStateBoardBuilt; }, 10.0f), 0.0f);
    // Has to happen in this state: held back earlier, the messages that build the board would be
    // missing, and later the word that the peer is ready would already have come through.
    link_->endOf(detailA_).holding = true;
    advance(1.5f);
    const std::pair<int, int> cell = correctCell(a_);
    const PointF before = a_->getPlayStrategy()->getGoodCharacter()->getGroundPosition();
    touchCell(a_, cell.first, cell.second);
    advance(1.5f);
    // The position is compared exactly, since even a first small step would mean the touch was
    // taken.
    EXPECT_EQ(a_->getPlayStrategy()->getGoodCharacter()->getGroundPosition(), before) << "the hero stays";
    EXPECT_EQ(detailA_->getCandiesEaten(), 0);
    EXPECT_FALSE(a_->isCountDownRunning());
    link_->endOf(detailA_).releaseHeld();
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 20.0f), 0.0f);
    // The very cell that was refused before is reached now, so it was the waiting that stopped the
    // hero and not the choice of cell.
    ASSERT_TRUE(walkTo(a_, cell.first, cell.second)) << "once play has started the hero walks";
    EXPECT_EQ(detailA_->getCandiesEaten(), 1);
}

TEST_F(NearbyMatch, ASixRowDeviceAgainstAFourRowDevicePlaysOnFourRows) {
    // The device with six rows also has the larger number and is player 1, yet it must give way:
    // the smaller row count wins even against the board that sets the layout.
    startMatch(4821, 1234, 6, 4);
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 30.0f), 0.0f);
    for (PindroScene* board : {a_, b_}) {
        // The detail and the built grid are checked apart, because the agreed number must also
        // have reached the board on screen.
        EXPECT_EQ(board->getPlayStrategy()->getGameBoardDetail()->getRows(), 4);
        EXPECT_EQ(board->getLandGrid()->getRows(), 4);
    }
}

TEST_F(NearbyMatch, MovesAndMealsAreReplayedOnThePeersBoardAndTheCountsAgree) {
    startMatch(4821, 1234);
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 30.0f), 0.0f);
    PindroScene* one = playerOne();
    PindroScene* two = playerTwo();
    const std::pair<int, int> cell = correctCell(one);
    ASSERT_GE(cell.first, 0);
    // When this returns, the meal's message has had time to leave, so what follows waits just for
    // the peer to act on it.
    ASSERT_TRUE(walkTo(one, cell.first, cell.second));
    GameBoardDetail* first = one->getPlayStrategy()->getGameBoardDetail();
    GameBoardDetail* second = two->getPlayStrategy()->getGameBoardDetail();
    EXPECT_EQ(first->getCandiesEaten(), 1);
    // The peer learns of the meal by message, so its count is awaited for up to 3 s and not read
    // at once.
    ASSERT_GE(secondsUntil([&] { return second->getCandiesEatenByOpponent() == 1; }, 3.0f), 0.0f);
    // The opponent figure walked there and the candy is gone on the peer's board too.
    Character* figure = two->getPlayStrategy()->getBadCharacter();
    const PointF at = two->getLandGrid()->content2GridCoord(figure->getGroundPosition());
    EXPECT_EQ(static_cast<int>(at.x), cell.first);
    EXPECT_EQ(static_cast<int>(at.y), cell.second);
    // The eaten cell must have left the peer's list of correct answers; its disappearance on
    // screen alone would not show that.
    for (RefCounted* object : *two->getAnswersPositions()) {
        const PointF left = dynamic_cast<RefVec2*>(object)->getPosition();
        EXPECT_FALSE(static_cast<int>(left.x) == cell.first && static_cast<int>(left.y) == cell.second)
            << "the candy is still there";
    }
    // The same meal must not count twice: on the peer it belongs to the opponent, and player 1 has
    // seen no meal of the other side.
    EXPECT_EQ(second->getCandiesEaten(), 0);
    EXPECT_EQ(first->getCandiesEatenByOpponent(), 0);
}

// Whether the cell shows an uneaten candy.
bool holdsCandy(PindroScene* board, int column, int row) {
    // A candy can be gone in three ways, and one suffices: no tile in the cell, a hidden tile, or
    // a tile still there but already marked as eaten.
    BaseConsumable* candy = board->findTileForLocation(column, row);
    return candy != nullptr && candy->isVisible() && candy->getTag() != BaseConsumable::kEatenTag;
}

// The correct answers the board's learner gave, from its answers.
int correctAnswersOf(PindroScene* board) {
    // Counts the answers whose result is 1. An entry without a result is passed over, so the
    // figure is independent of the score the detail keeps.
    int correct = 0;
    for (RefCounted* object : *board->getPlayStrategy()->getGameLogs()) {
        auto* log = dynamic_cast<GameLogModel*>(object);
        if (log != nullptr && log->getResult() != nullptr && log->getResult()->getValue() == 1) ++correct;
    }
    return correct;
}

// Checks that a meal is applied by its cell and not by where the peer's figure happens to be. Both
// heroes leave the eaten cell before the message goes out, and after each round the boards must
// still hold the same candies.
TEST_F(NearbyMatch, BothEatAndTurnElsewhereBeforeTheirMealsArriveAndBothBoardsLoseTheSameCandies) {
    startMatch(4821, 1234);
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 30.0f), 0.0f);
    PindroScene* boards[2] = {a_, b_};
    const int rows = a_->getLandGrid()->getRows();
    // Lists the cells row by row in a fixed order, so that two boards can be compared with a plain
    // equality.
    auto candiesOn = [&](PindroScene* board) {
        std::vector<std::pair<int, int>> cells;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < 6; ++column) {
                if (holdsCandy(board, column, row)) cells.emplace_back(column, row);
            }
        }
        return cells;
    };
    // A cell counts as empty here when neither board shows a candy in it, so a hero sent there
    // finds nothing to eat at its goal.
    auto emptyCells = [&] {
        std::vector<std::pair<int, int>> cells;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < 6; ++column) {
                if (!holdsCandy(a_, column, row) && !holdsCandy(b_, column, row)) cells.emplace_back(column, row);
            }
        }
        return cells;
    };
    // Copies the cells out, because the board's own lists change while the round is played.
    auto cellsOf = [](RefArray* positions) {
        std::vector<std::pair<int, int>> cells;
        for (RefCounted* object : *positions) {
            const PointF cell = dynamic_cast<RefVec2*>(object)->getPosition();
            cells.emplace_back(static_cast<int>(cell.x), static_cast<int>(cell.y));
        }
        return cells;
    };
    // Each round both heroes go for a candy, and right after each meal the
    // hero is sent on twice, to empty cells, at once and 0.2 s later: both
    // before the meal's message leaves, 0.5 s after the meal, so the peer's
    // figure walks elsewhere when it arrives.
    constexpr int kSecondTurn = 12;  // frames after the meal
    struct Round {
        const char* name;
        bool correct;
        bool same;
    };
    int meals = 0;
    // Three rounds with two separate targets and one with a shared target make 2 + 2 + 2 + 1 = 7
    // meals. The shared candy comes last and tests both heroes claiming the same cell.
    for (const Round r : {Round{"correct ones", true, false}, Round{"correct ones again", true, false},
                          Round{"wrong ones", false, false}, Round{"the same correct one", true, true}}) {
        SCOPED_TRACE(r.name);
        // Board A's lists serve for both sides, since the two boards have the same layout and the
        // same truth.
        const std::vector<std::pair<int, int>> choice =
            cellsOf(r.correct ? a_->getAnswersPositions() : a_->getInCorrectAnswersPositions());
        ASSERT_GE(choice.size(), 2u) << "one is left so that the game goes on";
        // Side 0 takes the first cell and side 1 the last, which differ because at least two are
        // there. In the shared round both take the first.
        const std::pair<int, int> targets[2] = {choice.front(), r.same ? choice.front() : choice.back()};
        for (int side = 0; side < 2; ++side) touchCell(boards[side], targets[side].first, targets[side].second);
        bool eaten[2] = {false, false};
        // Frames since the side's candy vanished: -1 before that, then 0 to 12 while the two turns
        // are made, and 13 when the side is done. The loop ends when both are done, or after 900
        // frames, 15 s.
        int sinceMeal[2] = {-1, -1};
        for (int frame = 0; frame < 900 && (sinceMeal[0] <= kSecondTurn || sinceMeal[1] <= kSecondTurn); ++frame) {
            for (int side = 0; side < 2; ++side) {
                // Looks at the side's own board and asks just whether the candy is gone, whoever
                // ate it. In the shared round the peer's meal can therefore set off the turns as
                // well.
                if (!eaten[side] && !holdsCandy(boards[side], targets[side].first, targets[side].second)) {
                    eaten[side] = true;
                    sinceMeal[side] = 0;
                }
                if (sinceMeal[side] < 0 || sinceMeal[side] > kSecondTurn) continue;
                const std::vector<std::pair<int, int>> empty = emptyCells();
                // Four cells are needed because side 0 uses the first and third and side 1 the
                // second and fourth, which keeps the heroes from being sent to the same one.
                ASSERT_GE(empty.size(), 4u);
                if (sinceMeal[side] == 0) touchCell(boards[side], empty[side].first, empty[side].second);
                if (sinceMeal[side] == kSecondTurn) touchCell(boards[side], empty[2 + side].first, empty[2 + side].second);
                ++sinceMeal[side];
            }
            tick();
        }
        // Tells a round that ran out of frames from one in which both candies went.
        ASSERT_TRUE(eaten[0] && eaten[1]);
        // Well over the half second a meal's message waits and the one frame it travels, so both
        // boards have heard of both meals.
        advance(2.0f);
        EXPECT_EQ(candiesOn(a_), candiesOn(b_)) << "after the meals both boards hold the same candies";
        meals += r.same ? 1 : 2;
    }
    EXPECT_FALSE(a_->isGameOver());
    EXPECT_FALSE(b_->isGameOver());
    advance(1.5f);
    // Each counts what each learner ate, and the two agree.
    EXPECT_EQ(detailA_->getCandiesEaten(), correctAnswersOf(a_));
    EXPECT_EQ(detailB_->getCandiesEaten(), correctAnswersOf(b_));
    EXPECT_EQ(detailA_->getCandiesEatenByOpponent(), correctAnswersOf(b_));
    EXPECT_EQ(detailB_->getCandiesEatenByOpponent(), correctAnswersOf(a_));
    // Without this, two boards that counted nothing at all would agree as well.
    EXPECT_GT(correctAnswersOf(a_) + correctAnswersOf(b_), 0);
    // With 7 meals at most 14 corrections may be logged. More would mean that the boards keep
    // correcting each other.
    EXPECT_LE(loggedCount("Refreshing candy score"), 2 * meals) << "the counts settle";
}

TEST_F(NearbyMatch, AMatchPlayedToItsEndShowsBothResultsAndWritesBothPlays) {
    startMatch(4821, 1234);
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 30.0f), 0.0f);
    PindroScene* one = playerOne();
    const std::pair<int, int> cell = correctCell(one);
    ASSERT_TRUE(walkTo(one, cell.first, cell.second));
    // Cuts the remaining time short after player 1's meal, so the match ends by the clock with one
    // candy against none.
    detailA_->setCountTime(3);
    detailB_->setCountTime(3);
    ASSERT_GE(secondsUntil([this] { return resultLayersOf(detailA_) == 1 && resultLayersOf(detailB_) == 1; }, 10.0f),
              0.0f);
    // The total and the two counts by learner belong together: they rule out two plays for one
    // learner and none for the other.
    EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'PLAY_ENDED'"), 2);
    EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'PLAY_ENDED' and studentId = " +
                       std::to_string(avaId_)),
              1);
    EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'PLAY_ENDED' and studentId = " +
                       std::to_string(benId_)),
              1);
    EXPECT_EQ(queryInt("select count(*) from GameLogs where result = 1"), 1) << "player 1's answer";
    // The two details mirror each other: a win for one device is the other side's win on its peer.
    GameBoardDetail* first = one->getPlayStrategy()->getGameBoardDetail();
    EXPECT_EQ(first->getWins(), 1);
    EXPECT_EQ(first->getOtherWins(), 0);
    GameBoardDetail* second = playerTwo()->getPlayStrategy()->getGameBoardDetail();
    EXPECT_EQ(second->getWins(), 0);
    EXPECT_EQ(second->getOtherWins(), 1);
    // Two seconds after the result each lets its transport go.
    advance(2.5f);
    // The wait is longer than the two seconds, since the transport is still held while the result
    // first shows.
    EXPECT_TRUE(dynamic_cast<MultiPlayerMultipleDevicesPlayStrategy*>(a_->getPlayStrategy())->isMultiPlayerHelperCleaned());
}

TEST_F(NearbyMatch, APeerThatGoesEndsTheGameAndShowsTheResultTwoSecondsLaterWithThePlayWritten) {
    startMatch(4821, 1234);
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 30.0f), 0.0f);
    // Remembered so that the end can show that not a single further text was sent to a peer that
    // is gone.
    const std::size_t sentBefore = link_->endOf(detailA_).sent.size();
    // The call names B, but it is A's strategy, B's peer, that hears of the break. The report
    // travels like a text and arrives on the next frame, which the ticks below allow for.
    link_->breakLinkOf(detailB_);
    tick(2);
    EXPECT_TRUE(a_->isGameOver()) << "the board stops at once";
    EXPECT_EQ(detailA_->getGameOverReason(), kEndReasonDisconnected);
    EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'PLAY_ENDED' and studentId = " +
                       std::to_string(avaId_)),
              1)
        << "its play is kept at once";
    // Together with the two frames above this is about 1.53 s after the break, still short of the
    // 2 s. The next second passes them.
    advance(1.5f);
    EXPECT_EQ(resultLayersOf(detailA_), 0) << "not before 2 s";
    advance(1.0f);
    EXPECT_EQ(resultLayersOf(detailA_), 1);
    EXPECT_EQ(link_->endOf(detailA_).sent.size(), sentBefore) << "no game over leaves the device";
    // Asked again after the result has appeared, since showing it must not write the play a second
    // time.
    EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'PLAY_ENDED' and studentId = " +
                       std::to_string(avaId_)),
              1);
}

TEST_F(NearbyMatch, AFailedCountSendShowsTheResultOnceAndCountsTheWinOnce) {
    startMatch(4821, 1234);
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 30.0f), 0.0f);
    // Two candies against none give A a clear win without walking the hero, so a win counted twice
    // would show as 2.
    detailA_->setCandiesEaten(2);
    detailA_->setCountTime(10);
    // The link breaks without a word: the next send fails.
    link_->endOf(detailA_).linked = false;
    // Both ends are unlinked by flag alone, so neither strategy is told that the match ended. The
    // loss is first noticed when a send reports failure.
    link_->endOf(detailB_).linked = false;
    // The qualified name calls the base class's version directly and passes by any override in the
    // nearby strategy.
    strategyOf(a_)->BasePlayStrategy::gameOver(kEndReasonAllAnswersEaten);
    ASSERT_GE(secondsUntil([this] { return resultLayersOf(detailA_) > 0; }, 5.0f), 0.0f);
    // Long enough for a second result to appear if the failed send and the ordinary end each
    // brought up their own, the delayed one after 2 s included.
    advance(4.0f);
    EXPECT_EQ(resultLayersOf(detailA_), 1);
    EXPECT_EQ(detailA_->getWins(), 1);
    EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'PLAY_ENDED' and studentId = " +
                       std::to_string(avaId_)),
              1);
}

}  // namespace
