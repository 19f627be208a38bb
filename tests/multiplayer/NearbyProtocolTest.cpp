// One board of two nearby devices against a peer that the test plays by
// hand: how it takes the peer's counts, clock, board, moves and refreshes,
// what it checks of them, and how it lets the transport go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "LoopbackPeerTransport.h"
#include "TwoPlayerFixture.h"
#include "app/TessavonRandom.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "characters/Character.h"
#include "characters/consumables/BaseConsumable.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/EngineThread.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "multiplayer/GameStructUtil.h"
#include "multiplayer/strategies/MultiPlayerMultipleDevicesPlayStrategy.h"
#include "platform/DesktopJavaSide.h"
#include "ui/NativeAlert.h"

namespace {

// One cell of a hand-made board.
struct PeerCell {
    int column;
    int row;
    // Picture number of the candy; a test can read it back from the built tile with getIndex().
    int candyIndex;
    bool correct;
    // An operator other than '+' is for cells that show a candy without a usable equation: 'Z' is
    // also what beginText puts into each blank cell.
    char op = '+';
};

// Builds the text of a game begin. Cells that are not listed stay blank, and the first grid index
// is the column, so the cell {5, 3, 3, true} lands in grid[5][3]. The cells must lie within the 6
// by 6 message grid, which is larger than the four-row board that most tests here agree on.
std::string beginText(const std::vector<PeerCell>& cells, int timeout = 90) {
    MessageGameBegin begin;
    // Each cell gets its blank value and its own position first, so the listed cells below need to
    // overwrite only the fields that make a candy.
    for (int a = 0; a < 6; ++a) {
        for (int b = 0; b < 6; ++b) begin.grid[a][b] = GridCellInfo{-1, -1, a, b, -1, 'Z', -1, "", -1, -1, -1, false};
    }
    for (const PeerCell& c : cells) {
        GridCellInfo& cell = begin.grid[c.column][c.row];
        cell.op = c.op;
        cell.candyIndex = c.candyIndex;
        cell.isCorrect = c.correct;
        // The operands are the same for each listed cell; the tests vary only the picture, the
        // correctness and the operator.
        cell.num1 = 1;
        cell.num2 = 2;
    }
    begin.timeout = timeout;
    return GameStructUtil::toJSON(begin);
}

// The number decides who is player 1 (the larger one wins) and the rows are what the peer offers
// for the shared board size.
std::string numberText(int number, int rows) {
    MessageRandomNumber message;
    message.randomNumber = number;
    message.maxRows = rows;
    return GameStructUtil::toJSON(message);
}

// Each test holds one real board and plays the other device through peer(): receive() delivers a
// text as if the peer had sent it, while sent and sentCodes() record what this board sent, in
// order. State is then read from the detail, the strategy, the board and the logged lines.
class NearbyProtocol : public TwoPlayerFixture {
protected:
    void TearDown() override {
        // Tasks still queued for the engine thread go first, so that none of them is left to run
        // against objects the base fixture takes down.
        EngineThread::discardPendingTasks();
        TwoPlayerFixture::TearDown();
    }

    // This device's board, linked to a peer that does nothing by itself. A
    // board that replaces a refreshed one knows the peer's number and its
    // opponent, and the transport still holds the strategy before it.
    // Over a first scene, as a home pushes it; `alone`, as the only scene.
    void startBoard(int ourRandom, int otherRandom = 0, bool player1 = false, bool alone = false) {
        // A non-zero otherRandom selects the refreshed board: it then gets an opponent id and a
        // previous strategy. With 0 the board starts as one that still has to find its peer's
        // number.
        detail_ = GameBoardDetail::create();
        detail_->setMode(kGameModeNearbyDevices);
        detail_->setOurRandom(ourRandom);
        detail_->setOtherRandom(otherRandom);
        detail_->setIsPlayer1(player1);
        link_ = new LoopbackPeerTransport(detail_, avaId_, nullptr, 0);
        MultiplayerHelperProvider::setSharedInstance(link_);
        // The creating reference is given up here, so link_ is a borrowed pointer that stays good
        // only while the provider holds the transport.
        link_->release();
        if (otherRandom != 0) {
            detail_->setOtherStudentId(BoxedInteger::create(-1));
            previous_.reset(new MultiPlayerMultipleDevicesPlayStrategy());
            // RefPtr has taken its own reference, so the one from new is dropped and previous_
            // becomes the fixture's single hold on the old strategy.
            previous_->release();
            previous_->initWithGameBoardDetail(detail_);
            // Must come before the new board is created, so that the board meets a transport that
            // is already in use by the strategy before it.
            link_->endOf(detail_).stillHolding(previous_.get());
        }
        if (!alone) {
            // The first scene makes the stack two deep once the board is pushed; tests that leave
            // or restart the board rely on that depth.
            director()->runWithScene(Scene::create());
            tick();
        }
        Scene* scene = Scene::create();
        board_ = PindroScene::createLayerAndAddToAngleAndGameBoardDetailTag("PindroScene", scene, 0.0f, detail_,
                                                                           PindroScene::kLeftBoardTag);
        if (alone) {
            director()->runWithScene(scene);
        } else {
            director()->pushScene(scene);
        }
        // One frame lets the director bring the board's scene on before the test talks to it.
        tick();
    }
    // Looked up by the detail on each call, so it still finds the right end after a refresh, which
    // keeps the same detail.
    LoopbackPeerTransport::End& peer() { return link_->endOf(detail_); }
    // Reads through board_, so after a refresh a test must point board_ at the new scene first, or
    // it gets the replaced strategy. The cast gives null if the board plays with another kind of
    // strategy.
    MultiPlayerMultipleDevicesPlayStrategy* strategy() const {
        return dynamic_cast<MultiPlayerMultipleDevicesPlayStrategy*>(board_->getPlayStrategy());
    }
    // The match started and the peer's number known: this board is player 2.
    void becomePlayerTwo() {
        // The match has to start before the number arrives. The board's own number must be below
        // 9999, as 1234 is, because the larger number becomes player 1. The ASSERT below leaves
        // only this helper: a calling test would still go on after it fails.
        peer().startNow();
        peer().receive(numberText(9999, 4));
        ASSERT_FALSE(detail_->getIsPlayer1());
    }
    int playsOfAva() const {
        // Counts stored plays of this learner, so a test can tell whether a begin really started a
        // play or was dropped without a trace.
        return queryInt("select count(*) from GamePlays where studentId = " + std::to_string(avaId_));
    }

    GameBoardDetail* detail_ = nullptr;
    LoopbackPeerTransport* link_ = nullptr;
    // Not owned: the scene holds it. A refresh replaces the board, and the pointer is then stale
    // until the test sets it again.
    PindroScene* board_ = nullptr;
    RefPtr<MultiPlayerMultipleDevicesPlayStrategy> previous_;
};

// ---- the peer's counts and clock

struct CountsCase {
    const char* name;
    bool player1;
    // Written in terms of player 1 and player 2, not of ours and theirs; which of the two is ours
    // depends on the player1 flag above.
    MessageCandyCounts received;
    // The three expected values after the message: our tally, the peer's tally and the seconds
    // left.
    int ours;
    int theirs;
    int clock;
    // Whether the board answers with a message of its own, as it does when the peer turns out to
    // be behind.
    bool sentBack;
};

// GoogleTest finds this by argument lookup and prints the case's name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const CountsCase& c, std::ostream* os) { *os << c.name; }

class PeerCounts : public NearbyProtocol, public ::testing::WithParamInterface<CountsCase> {};

// The order is player 1, player 2, time. A test in which this board is player 2 therefore passes
// the peer's own count first.
MessageCandyCounts counts(int player1, int player2, int time) {
    MessageCandyCounts message;
    message.player1CandyCount = player1;
    message.player2CandyCount = player2;
    message.timeRemaining = time;
    return message;
}

// Calls the handler directly, so no game has to be active. The rules checked: each side is the
// authority on its own count, tallies never go down, and a clock is taken only when it is clearly
// ahead of ours.
TEST_P(PeerCounts, OnlyGrowAndTheClockFollowsTheLaterOneOfTwoSecondsOrMore) {
    const CountsCase& c = GetParam();
    startBoard(1234);
    // Our tallies: 5 eaten here, 4 by the peer, 40 s left, 20 correct candies put out.
    detail_->setIsPlayer1(c.player1);
    detail_->setCandiesEaten(5);
    detail_->setCandiesEatenByOpponent(4);
    detail_->setCountTime(40);
    detail_->setTotalCorrectAnswers(20);
    // Taken after the setup, because starting the board may already have sent something.
    const std::size_t before = peer().sent.size();
    strategy()->handleCandyCounts(c.received);
    EXPECT_EQ(detail_->getCandiesEaten(), c.ours);
    EXPECT_EQ(detail_->getCandiesEatenByOpponent(), c.theirs);
    EXPECT_EQ(detail_->getCountTime(), c.clock);
    EXPECT_EQ(peer().sent.size() > before, c.sentBack);
}

// Starting from 5, 4 and 40 s. With counts(7, 3, 40) for player 1 our 5 stays, the peer's 3 is
// below the 4 we know, and ours is sent back. With counts(6, 5, 40) for player 2 the first number
// is the peer's, so 4 becomes 6. Counts of 50 are cut to the 20 correct candies put out, and 5000
// s to the match's 90. A clock of 41 is left alone, 43 is taken.
INSTANTIATE_TEST_SUITE_P(
    Table, PeerCounts,
    ::testing::Values(CountsCase{"ThePeersViewOfOurCountIsNotTakenOursSentBack", true, counts(7, 3, 40), 5, 4, 40,
                                 true},
                      CountsCase{"ThePeersLargerOwnCountIsTaken", true, counts(5, 6, 40), 5, 6, 40, false},
                      CountsCase{"APeerBehindOnOurCountIsToldAgain", true, counts(3, 4, 40), 5, 4, 40, true},
                      CountsCase{"APeerAheadOnOurCountIsNotAnswered", true, counts(9, 4, 40), 5, 4, 40, false},
                      CountsCase{"InStepNothingIsSent", true, counts(5, 4, 40), 5, 4, 40, false},
                      CountsCase{"PlayerTwoTakesThePeersOwnCountFromTheFirst", false, counts(6, 5, 40), 5, 6, 40,
                                 false},
                      CountsCase{"OneSecondApartIsLeftAlone", true, counts(5, 4, 41), 5, 4, 40, false},
                      CountsCase{"TwoSecondsAheadAreTaken", true, counts(5, 4, 43), 5, 4, 43, false},
                      CountsCase{"ABehindClockChangesNothing", true, counts(5, 4, 37), 5, 4, 40, false},
                      CountsCase{"CountsBeyondTheCandiesPutOutAreCutToThem", true, counts(500, 50, 40), 5, 20, 40,
                                 false},
                      CountsCase{"NegativeCountsCountAsNone", true, counts(-5, -1, 40), 5, 4, 40, true},
                      CountsCase{"AClockBeyondTheMatchIsTheMatchsLength", true, counts(5, 4, 5000), 5, 4, 90, false},
                      CountsCase{"ABehindNegativeClockChangesNothing", true, counts(5, 4, -30), 5, 4, 40, false}),
    [](const ::testing::TestParamInfo<CountsCase>& info) { return std::string(info.param.name); });

// With tallies of 0 the negative counts are read as 0 and so match ours, which is why nothing is
// sent. In the table above the same kind of message meets a tally of 5, leaves the peer behind and
// draws an answer.
TEST_F(NearbyProtocol, NegativeCountsFromThePeerCountAsNone) {
    startBoard(1234);
    detail_->setIsPlayer1(true);
    detail_->setTotalCorrectAnswers(20);
    detail_->setCountTime(40);
    const std::size_t before = peer().sent.size();
    strategy()->handleCandyCounts(counts(-3, -2, 40));
    EXPECT_EQ(detail_->getCandiesEaten(), 0);
    EXPECT_EQ(detail_->getCandiesEatenByOpponent(), 0);
    EXPECT_EQ(peer().sent.size(), before) << "in step: none on either side";
}

// ---- the peer's board

TEST_F(NearbyProtocol, PlayerTwoBuildsItsBoardOnceFromThePeersBoardWithinTheMatchsTime) {
    // Player 2 does not make up a board: it waits for the peer's begin. The pictures come from the
    // message, but the time goes through this board's own limit, so 5000 s becomes 90.
    startBoard(1234);
    becomePlayerTwo();
    peer().receive(beginText({{0, 0, 1, true}, {1, 0, 2, false}, {5, 3, 3, true}}, 5000));
    ASSERT_TRUE(board_->getGameStarted());
    EXPECT_EQ(strategy()->getGameState(), kGameStateBoardBuilt);
    EXPECT_EQ(detail_->getCountTime(), 90) << "the peer's seconds are held to the match";
    EXPECT_EQ(playsOfAva(), 1);
    ASSERT_NE(board_->findTileForLocation(5, 3), nullptr);
    EXPECT_EQ(board_->findTileForLocation(5, 3)->getIndex(), 3) << "the peer's candy picture";
    // The last thing sent tells the peer that the board was built from its data.
    EXPECT_EQ(peer().sentCodes().back(), kMessageAfterInitFromData);
    // Another begin would build a second board and start a second play.
    peer().receive(beginText({{2, 2, 1, true}}));
    EXPECT_TRUE(logged("Dropped a game begin"));
    EXPECT_EQ(board_->findTileForLocation(2, 2), nullptr);
    EXPECT_NE(board_->findTileForLocation(0, 0), nullptr);
    EXPECT_EQ(playsOfAva(), 1);
}

// Only a player 2 that already knows the peer's number may take a begin. Both rounds check that
// the dropped text neither starts a game nor adds a play.
TEST_F(NearbyProtocol, AGameBeginIsDroppedByPlayerOneAndBeforeThePeersNumber) {
    struct Case {
        const char* name;
        int peerNumber;  // 0: none has come
    };
    for (const Case c : {Case{"PlayerOne", 1000}, Case{"BeforeTheNumber", 0}}) {
        SCOPED_TRACE(c.name);
        // The rounds expect the same logged line, so the one from the round before has to be
        // cleared or it would satisfy this round too.
        DesktopJavaSide::instance().clearLoggedLines();
        director()->reset();
        startBoard(4321);
        peer().startNow();
        // 1000 against our 4321 makes this board player 1, which begins its own board and must not
        // be overwritten by the peer's.
        if (c.peerNumber != 0) peer().receive(numberText(c.peerNumber, 4));
        // Counted only now, since player 1 may already have started its own play when the number
        // came in.
        const int plays = playsOfAva();
        peer().receive(beginText({{0, 0, 1, true}}));
        EXPECT_TRUE(logged("Dropped a game begin"));
        // Checked only without a number: a player 1 may rightly have a game running by this point.
        if (c.peerNumber == 0) {
            EXPECT_FALSE(board_->getGameStarted());
        }
        EXPECT_EQ(playsOfAva(), plays);
    }
}

TEST_F(NearbyProtocol, APeersCellsBeyondThisBoardAreDroppedAndPlacingStopsWhenTheEquationsRunOut) {
    startBoard(1234);
    becomePlayerTwo();
    // The cell (2, 0) shows a candy without an equation's operator, so the
    // board generates one correct equation too few.
    peer().receive(beginText({{0, 0, 1, true}, {1, 0, 2, false}, {2, 0, 3, true, 'Z'}, {0, 1, 4, false}}, 60));
    ASSERT_TRUE(board_->getGameStarted());
    EXPECT_NE(board_->findTileForLocation(0, 0), nullptr);
    EXPECT_NE(board_->findTileForLocation(1, 0), nullptr);
    EXPECT_EQ(board_->findTileForLocation(2, 0), nullptr) << "no equation left for it";
    EXPECT_EQ(board_->findTileForLocation(0, 1), nullptr) << "placing stopped";
    // 60 s is below the match's 90, so it is taken as it is.
    EXPECT_EQ(detail_->getCountTime(), 60);
}

TEST_F(NearbyProtocol, APeersCellsBeyondThisBoardsRowsTakeNoCandy) {
    startBoard(1234);
    becomePlayerTwo();
    // The peer offered four rows, so rows 0 to 3 exist here. (2, 3) lies in the last of them; (3,
    // 5) and (1, 4) lie beyond it and are skipped without ending the placing, which leaves two
    // candies.
    peer().receive(beginText({{0, 0, 1, true}, {3, 5, 5, true}, {1, 4, 2, false}, {2, 3, 6, false}}));
    ASSERT_TRUE(board_->getGameStarted());
    EXPECT_EQ(board_->getLandGrid()->getRows(), 4);
    EXPECT_NE(board_->findTileForLocation(0, 0), nullptr);
    EXPECT_NE(board_->findTileForLocation(2, 3), nullptr);
    EXPECT_EQ(board_->findTileForLocation(3, 5), nullptr);
    EXPECT_EQ(board_->findTileForLocation(1, 4), nullptr);
    EXPECT_EQ(board_->getFloatingSprites()->count(), 2u);
}

TEST_F(NearbyProtocol, MovesAndMealsOnCellsOffTheBoardAreDropped) {
    startBoard(1234);
    becomePlayerTwo();
    peer().receive(beginText({{0, 0, 1, true}, {1, 0, 2, false}}));
    // The figure that walks for the peer on this board.
    Character* opponent = strategy()->getBadCharacter();
    ASSERT_NE(opponent, nullptr);
    struct Case {
        int x;
        int y;
        bool kept;
    };
    // The board runs over columns 0 to 5 and rows 0 to 3, so 6 and 4 are the first values past
    // each edge. INT32_MIN stands for values that arithmetic on the row could overflow with, and
    // (4, 2) shows that a cell on the board still passes.
    for (const Case c : {Case{6, 0, false}, Case{0, 4, false}, Case{-1, 2, false}, Case{0, INT32_MIN, false},
                         Case{4, 2, true}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        DesktopJavaSide::instance().clearLoggedLines();
        // Read anew in each round, so the check after the walk time compares with where the figure
        // stood just before this move.
        const PointF before = opponent->getGroundPosition();
        MessageMove move;
        move.x = c.x;
        move.y = c.y;
        peer().receive(GameStructUtil::toJSON(move));
        EXPECT_EQ(logged("Dropped a move"), !c.kept);
        advance(1.5f);
        EXPECT_EQ(opponent->getGroundPosition() != before, c.kept) << "the opponent walks only onto the board";
        MessageConsumeCandy eaten;
        eaten.x = c.x;
        eaten.y = c.y;
        // A meal goes through the same bounds as a move. (4, 2) holds no candy here, yet its meal
        // is not dropped: the check is about the cell, not about what lies on it.
        peer().receive(GameStructUtil::toJSON(eaten));
        EXPECT_EQ(logged("Dropped a candy eaten"), !c.kept);
    }
}

// ---- the peer's meals

// Whether the cell shows an uneaten candy.
bool holdsCandy(PindroScene* board, int column, int row) {
    // Finding a tile is not enough: it must also be visible and not yet tagged as eaten.
    BaseConsumable* candy = board->findTileForLocation(column, row);
    return candy != nullptr && candy->isVisible() && candy->getTag() != BaseConsumable::kEatenTag;
}

std::string moveText(int x, int y) {
    MessageMove move;
    move.x = x;
    move.y = y;
    move.isRevediz = false;
    move.index = 1;
    return GameStructUtil::toJSON(move);
}

std::string mealText(int x, int y) {
    MessageConsumeCandy eaten;
    eaten.x = x;
    eaten.y = y;
    return GameStructUtil::toJSON(eaten);
}

TEST_F(NearbyProtocol, APeersMealTakesTheCandyOffTheCellItNamesWhereverTheFigureWalks) {
    startBoard(1234);
    becomePlayerTwo();
    peer().receive(beginText({{1, 1, 1, true}, {4, 3, 2, true}, {2, 2, 3, true}, {0, 3, 4, false}}));
    // secondsUntil gives a negative value when the condition is never met in time, so the
    // comparison with 0 fails on a timeout. The tip must be gone first: message 6 then turns the
    // state to active.
    ASSERT_GE(secondsUntil([this] { return strategy()->getGameState() == kGameStateTipDismissed; }, 10.0f), 0.0f);
    peer().receive(R"({"messageType":6})");
    tick();
    // The peer ate at (4, 3), then touched (2, 2) before its meal was sent.
    peer().receive(moveText(2, 2));
    // Short enough that the figure is still walking to (2, 2) when the meal for (4, 3) arrives, so
    // the meal cannot be matched by where the figure stands.
    advance(0.3f);
    peer().receive(mealText(4, 3));
    advance(3.0f);
    EXPECT_FALSE(holdsCandy(board_, 4, 3)) << "the candy the peer ate";
    EXPECT_TRUE(holdsCandy(board_, 2, 2)) << "the figure's walk eats nothing the peer did not say it ate";
    // The learner heads for (1, 1) and so does the peer, whose figure is
    // nearer; there the peer turns to (2, 2).
    touchCell(board_, 1, 1);
    peer().receive(moveText(1, 1));
    advance(1.0f);
    peer().receive(moveText(2, 2));
    advance(3.0f);
    EXPECT_FALSE(holdsCandy(board_, 1, 1));
    EXPECT_EQ(detail_->getCandiesEaten(), 1) << "the learner's own candy, not the figure's";
    // A meal takes the candy away but does not raise the tally; that comes with a counts message.
    // None was sent here, so the peer stays at 0 although (4, 3) is gone.
    EXPECT_EQ(detail_->getCandiesEatenByOpponent(), 0);
}

TEST_F(NearbyProtocol, APeersMealCountsOnceWhicheverComesFirstItsMealOrItsCount) {
    struct Case {
        const char* name;
        bool countFirst;
        int column;
        int row;
        int counted;
    };
    for (const Case c : {Case{"CountThenMeal", true, 4, 3, 1}, Case{"MealThenCount", false, 4, 3, 1},
                         Case{"AWrongCandy", false, 0, 3, 0}}) {
        SCOPED_TRACE(c.name);
        director()->reset();
        startBoard(1234);
        becomePlayerTwo();
        peer().receive(beginText({{1, 1, 1, true}, {4, 3, 2, true}, {2, 2, 3, true}, {0, 3, 4, false}}));
        // Set by hand to skip the tip, which has no part in this test.
        strategy()->setGameState(kGameStateActive);
        // The figure is on its way to the candy the peer ate, whose meal is
        // sent half a second after it, maybe after a count that holds it.
        peer().receive(moveText(c.column, c.row));
        // This board is player 2, so the peer's own count goes first. The time is our own clock,
        // which keeps the clock rule out of the result.
        const std::string count = GameStructUtil::toJSON(counts(c.counted, 0, detail_->getCountTime()));
        if (c.countFirst) peer().receive(count);
        peer().receive(mealText(c.column, c.row));
        if (!c.countFirst) peer().receive(count);
        advance(0.5f);
        // The candy goes in all three rounds, also the wrong one at (0, 3); only the tally tells
        // them apart, and it reads 1 and not 2 for a correct one.
        EXPECT_FALSE(holdsCandy(board_, c.column, c.row));
        EXPECT_EQ(detail_->getCandiesEatenByOpponent(), c.counted);
        EXPECT_EQ(detail_->getCandiesEaten(), 0);
    }
}

// ---- random numbers and rows

TEST_F(NearbyProtocol, OurNumberRunsFromOneToNineThousandNineHundredNinetyNineAndATieDrawsAgain) {
    // Has to be set before the board starts, because a board whose own number is 0 draws one while
    // starting. A source value of 0 gives 1, and 9998 gives 9999, the two ends of the range.
    TessavonRandom::setSource([] { return 0u; });
    startBoard(0);
    EXPECT_EQ(detail_->getOurRandom(), 1) << "never 0, which means none";
    // Changed before the tie, so that the second draw differs from the first and can be told from
    // it.
    TessavonRandom::setSource([] { return 9998u; });
    peer().startNow();
    // The peer's 1 equals ours, so no player 1 can be chosen. The board draws again and sends the
    // new number, which makes two number messages, and goes on waiting for another number from the
    // peer.
    peer().receive(numberText(1, 4));
    EXPECT_TRUE(logged("TIE!"));
    EXPECT_EQ(detail_->getOurRandom(), 9999);
    EXPECT_EQ(peer().sentCodes(), (std::vector<int>{kMessageRandomNumber, kMessageRandomNumber}));
    EXPECT_FALSE(strategy()->getNumberReceived());
}

TEST(AgreedRows, AreTheSmallerBoardOfFourOrSixRows) {
    struct Case {
        int ours;
        int peers;
        int agreed;
    };
    // Six rows need at least six on both sides: 6 and 1000 give 6, while 6 and 5 give 4. Zero or
    // negative rows from a peer also end at 4, so the result is a size the board can have.
    for (const Case c : {Case{6, 4, 4}, Case{4, 6, 4}, Case{6, 6, 6}, Case{4, 4, 4}, Case{6, 5, 4}, Case{6, 0, 4},
                         Case{4, -3, 4}, Case{6, 1000, 6}}) {
        EXPECT_EQ(TwoPlayerPlayStrategy::agreedRows(c.ours, c.peers), c.agreed) << c.ours << " and " << c.peers;
    }
}

// ---- refreshing together

TEST_F(NearbyProtocol, ABoardEndedWithSixteenSecondsLeftRefreshesWithFifteenItShowsTheResult) {
    // The two sides of the limit: at 16 s the board refreshes and tells the peer, at 15 s
    // refreshBoard returns false and nothing about the refresh is changed or sent.
    for (const int seconds : {15, 16}) {
        SCOPED_TRACE(seconds);
        director()->reset();
        startBoard(1234);
        detail_->setCountTime(seconds);
        const bool refreshes = strategy()->refreshBoard();
        EXPECT_EQ(refreshes, seconds == 16);
        EXPECT_EQ(strategy()->getGameState() == kGameStateRefreshing, seconds == 16);
        // The check for empty comes first, since back() on an empty list is undefined.
        EXPECT_EQ(!peer().sent.empty() && peer().sentCodes().back() == kMessageRefreshing, seconds == 16);
        EXPECT_EQ(detail_->getRefreshBoard(), seconds == 16);
    }
}

TEST_F(NearbyProtocol, WhileRefreshingEveryMessageButThePeersMealsAndItsWaitIsDropped) {
    startBoard(1234);
    becomePlayerTwo();
    // Forced without a begin, so there is a strategy that refreshes but no running game.
    strategy()->setGameState(kGameStateRefreshing);
    DesktopJavaSide::instance().clearLoggedLines();
    // Six texts, one for each logged line expected below. The counts text would otherwise reach
    // the tallies, which is why the peer's tally is checked as well.
    for (const char* text : {R"({"messageType":6})", R"({"messageType":0,"randomNumber":5,"maxRows":4})",
                             R"({"messageType":3,"x":1,"y":1,"isRevediz":false,"index":1})",
                             R"({"messageType":11,"player1Won":true})",
                             R"({"messageType":12,"player1CandyCount":1,"player2CandyCount":2,"timeRemaining":3})",
                             R"({"messageType":14})"}) {
        peer().receive(text);
    }
    EXPECT_EQ(loggedCount("GOT MESSAGES WHILE THE REFRESH IS ON!"), 6);
    EXPECT_EQ(detail_->getCandiesEatenByOpponent(), 0);
    // These two still pass, because a refreshing board needs them to end: the last meals empty it
    // and the wait tells it that the peer has moved on. The count of dropped texts must therefore
    // stay at 6.
    for (const char* text : {R"({"messageType":4,"x":1,"y":1})", R"({"messageType":13})"}) peer().receive(text);
    EXPECT_EQ(loggedCount("GOT MESSAGES WHILE THE REFRESH IS ON!"), 6);
    EXPECT_TRUE(logged("Did Receive consume candy"));
    EXPECT_TRUE(logged("Did Receive WAITING REFRESHING"));
    EXPECT_EQ(strategy()->getGameState(), kGameStateRefreshing);
    EXPECT_FALSE(board_->isGameOver()) << "a board without a game has none to end";
}

TEST_F(NearbyProtocol, ThePeersRefreshEndsAnActiveGameAsSoonAsItCan) {
    startBoard(1234);
    becomePlayerTwo();
    // Three correct candies: the board never counts them all out of reach.
    peer().receive(beginText({{0, 0, 1, true}, {2, 1, 2, true}, {4, 2, 3, true}, {1, 0, 4, false}}));
    strategy()->setGameState(kGameStateBoardBuilt);
    // Message 14 says the peer refreshes. Before the game is active it changes nothing; the same
    // text is sent again below once it is.
    peer().receive(R"({"messageType":14})");
    EXPECT_EQ(strategy()->getGameState(), kGameStateBoardBuilt) << "only an active game";
    strategy()->setGameState(kGameStateActive);
    peer().receive(R"({"messageType":14})");
    EXPECT_EQ(strategy()->getGameState(), kGameStateRefreshing);
    EXPECT_FALSE(board_->isGameOver()) << "a correct candy is left: the game goes on";
}

// The peer refreshed while this board still shows correct candies: it ends
// (and refreshes in turn) when the peer's last meals arrive, or at the latest
// when the peer's new board says it waits.
TEST_F(NearbyProtocol, ABoardLeftRefreshingEndsWithThePeersLastMealOrWhenThePeersNewBoardWaits) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
    };
    // Both rounds start with correct candies at (0, 0) and (2, 1). In the first, two meals take
    // both and the board has nothing left to wait for. In the second, (2, 1) is still there and
    // the peer's waiting message ends the game anyway.
    for (const Case& c : {Case{"TheLastMealArrivesAfterTheRefresh", {mealText(0, 0), mealText(2, 1)}},
                          Case{"ThePeersNewBoardWaits", {mealText(0, 0), R"({"messageType":13})"}}}) {
        SCOPED_TRACE(c.name);
        director()->reset();
        startBoard(1234);
        becomePlayerTwo();
        peer().receive(beginText({{0, 0, 1, true}, {2, 1, 2, true}, {1, 0, 4, false}}));
        ASSERT_GE(secondsUntil([this] { return strategy()->getGameState() == kGameStateTipDismissed; }, 10.0f), 0.0f);
        peer().receive(R"({"messageType":6})");
        tick();
        peer().receive(R"({"messageType":14})");
        ASSERT_EQ(strategy()->getGameState(), kGameStateRefreshing);
        ASSERT_FALSE(board_->isGameOver());
        for (const std::string& text : c.texts) peer().receive(text);
        EXPECT_TRUE(board_->isGameOver());
        // The log is not cleared between rounds, so the number of endings is compared with its
        // value just before the repeated text.
        const int endsBefore = loggedCount("this game ends now");
        peer().receive(R"({"messageType":13})");
        EXPECT_EQ(loggedCount("this game ends now"), endsBefore) << "an ended game ends once";
        const std::size_t sent = peer().sent.size();
        // Ending and refreshing are separate steps: the refresh message goes out some time after
        // the game is over, so the test lets that time pass before it looks.
        advance(2.5f);
        EXPECT_TRUE(detail_->getRefreshBoard()) << "with 16 s or more left it refreshes";
        ASSERT_GT(peer().sent.size(), sent);
        EXPECT_EQ(peer().sentCodes().back(), kMessageRefreshing);
    }
}

// A peer built before these rules: its figure eats where its walk ends (so
// its board runs out first) and its counts give us candies we never ate.
// This board keeps its own count, does not argue, follows the peer's
// refill and plays on the next board.
TEST_F(NearbyProtocol, APeerOfTheOlderRulesStillPlaysAMatchThroughARefill) {
    startBoard(1234);
    becomePlayerTwo();
    peer().receive(beginText({{0, 0, 1, true}, {2, 1, 2, true}, {4, 2, 3, true}, {1, 0, 4, false}}));
    ASSERT_GE(secondsUntil([this] { return strategy()->getGameState() == kGameStateTipDismissed; }, 10.0f), 0.0f);
    peer().receive(R"({"messageType":6})");
    tick();
    // Arguments are given as the peer sees them, its own count first, which fits its place as
    // player 1. Sending our own clock back keeps the time out of it.
    auto peersCounts = [this](int own, int ours) {
        peer().receive(GameStructUtil::toJSON(counts(own, ours, detail_->getCountTime())));
    };
    // The peer eats (0, 0); the learner eats (2, 1).
    peer().receive(moveText(0, 0));
    // The count comes before the meal and again after it; a tally that only follows the larger
    // value stays at 1 through both.
    peersCounts(1, 0);
    peer().receive(mealText(0, 0));
    peersCounts(1, 0);
    touchCell(board_, 2, 1);
    ASSERT_GE(secondsUntil([this] { return detail_->getCandiesEaten() == 1; }, 5.0f), 0.0f);
    advance(1.0f);
    // The peer's figure ate (4, 2) too, where its walk ended, and the peer
    // counted our meal twice: it says we ate 3 and refills its empty board.
    const std::size_t sent = peer().sent.size();
    // Five repeats, as an older peer keeps saying it. Being told 3 while we hold 1 must neither
    // raise our tally nor draw an answer, or the two devices would send counts back and forth.
    for (int second = 0; second < 5; ++second) peersCounts(1, 3);
    const std::vector<int> codes = peer().sentCodes();
    // Looks only at the codes sent after the mark, so counts sent earlier for our own meal do not
    // matter.
    EXPECT_EQ(std::count(codes.begin() + static_cast<long>(sent), codes.end(), kMessageCandyCounts), 0)
        << "no resend answers a peer that is ahead";
    EXPECT_EQ(detail_->getCandiesEaten(), 1);
    EXPECT_EQ(detail_->getCandiesEatenByOpponent(), 1);
    peer().receive(R"({"messageType":14})");
    EXPECT_EQ(strategy()->getGameState(), kGameStateRefreshing);
    EXPECT_FALSE(board_->isGameOver()) << "(4, 2) is still here";
    // The peer's new board waits: this one ends and refills too.
    peer().receive(R"({"messageType":13})");
    EXPECT_TRUE(board_->isGameOver());
    // Kept only to compare addresses; it must not be used once the new scene is running.
    PindroScene* old = board_;
    ASSERT_GE(secondsUntil([&] { return director()->getRunningScene()->getChildByTag(1000) != old; }, 8.0f), 0.0f);
    // strategy() reads through board_, so this has to be set before the checks of the new board's
    // state.
    board_ = director()->getRunningScene()->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag);
    ASSERT_NE(board_, nullptr);
    EXPECT_EQ(strategy()->getGameState(), kGameStateWaitingForPeerRefresh);
    const std::vector<int> after = peer().sentCodes();
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(std::vector<int>(after.end() - 2, after.end()),
              (std::vector<int>{kMessageWaitingForRefresh, kMessageRandomNumber}))
        << "it says it waits, then sends its number";
    // The peer (player 1) begins its new board; this one builds it and plays.
    peer().receive(beginText({{1, 1, 1, true}, {3, 2, 2, true}, {5, 0, 3, false}}));
    EXPECT_EQ(strategy()->getGameState(), kGameStateBoardBuilt);
    ASSERT_GE(secondsUntil([this] { return strategy()->getGameState() == kGameStateTipDismissed; }, 10.0f), 0.0f);
    peer().receive(R"({"messageType":6})");
    EXPECT_EQ(strategy()->getGameState(), kGameStateActive);
    EXPECT_EQ(detail_->getCandiesEaten(), 1) << "the counts go on over the refill";
    EXPECT_EQ(detail_->getCandiesEatenByOpponent(), 1);
}

TEST_F(NearbyProtocol, ARefreshedBoardWaitsForThePeersAndPlayerTwoAnswersItsWait) {
    struct Case {
        const char* name;
        int ourRandom;
        bool player1;
    };
    for (const Case c : {Case{"PlayerTwo", 1234, false}, Case{"PlayerOne", 8888, true}}) {
        SCOPED_TRACE(c.name);
        director()->reset();
        // The peer's number is 5000, so 1234 fits a player 2 and 8888 a player 1. Being non-zero,
        // it also makes startBoard set up the board as a refreshed one.
        startBoard(c.ourRandom, 5000, c.player1);
        EXPECT_EQ(strategy()->getGameState(), kGameStateWaitingForPeerRefresh);
        // It says it waits, then the match starts at once and it sends its number.
        EXPECT_EQ(peer().sentCodes(), (std::vector<int>{kMessageWaitingForRefresh, kMessageRandomNumber}));
        peer().receive(R"({"messageType":13})");
        EXPECT_TRUE(logged("We are in luck now!!!!"));
        const std::vector<int> sent = peer().sentCodes();
        if (c.player1) {
            EXPECT_EQ(strategy()->getGameState(), kGameStateBoardBuilt) << "player 1 begins the new board";
            // Player 1 answers the wait by beginning the board, so its first waiting message
            // remains the only one. Player 2 instead says again that it waits, as its last
            // message.
            EXPECT_EQ(std::count(sent.begin(), sent.end(), kMessageWaitingForRefresh), 1);
        } else {
            EXPECT_EQ(strategy()->getGameState(), kGameStateReady);
            EXPECT_EQ(sent.back(), kMessageWaitingForRefresh) << "so that player 1's waiting board starts";
        }
    }
}

TEST_F(NearbyProtocol, ARefreshReplacesTheBoardOnTheSameDetailAndKeepsTheMatch) {
    startBoard(1234);
    becomePlayerTwo();
    peer().receive(beginText({{0, 0, 1, true}, {1, 0, 2, false}}));
    // Holds the old strategy past the life of its board, so that texts can still be given to it
    // below.
    RefPtr<MultiPlayerMultipleDevicesPlayStrategy> old(strategy());
    // Well above the 16 s a refresh needs.
    detail_->setCountTime(50);
    ASSERT_TRUE(old->refreshBoard());
    // The lower bound of 1.9 s does two jobs: it fails on a timeout, which is negative, and on a
    // board that is swapped before the short delay has passed.
    ASSERT_GE(secondsUntil([this] { return director()->getRunningScene()->getChildByTag(1000) != board_; }, 4.0f),
              1.9f);
    board_ = director()->getRunningScene()->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag);
    ASSERT_NE(board_, nullptr);
    EXPECT_EQ(board_->getPlayStrategy()->getGameBoardDetail(), detail_);
    EXPECT_NE(strategy(), old.get());
    EXPECT_FALSE(old->isMultiPlayerHelperCleaned()) << "the match outlives the refresh";
    EXPECT_EQ(peer().cleanups, 0);
    // The cast goes to the delegate base, so that both sides point at the same part of the object.
    EXPECT_EQ(peer().getDelegate(), static_cast<MultiPlayerDelegate*>(strategy()));
    EXPECT_EQ(strategy()->getGameState(), kGameStateWaitingForPeerRefresh);
    // The old strategy, which the peer's texts may still reach, survives them.
    for (const char* text : {R"({"messageType":0,"randomNumber":5,"maxRows":4})", R"({"messageType":2})",
                             R"({"messageType":3,"x":1,"y":1,"isRevediz":false,"index":1})",
                             R"({"messageType":4,"x":1,"y":1})", R"({"messageType":5})", R"({"messageType":6})",
                             R"({"messageType":11,"player1Won":true})",
                             R"({"messageType":12,"player1CandyCount":1,"player2CandyCount":2,"timeRemaining":3})",
                             R"({"messageType":13})", R"({"messageType":14})"}) {
        // Set again for each text, because some of them change the state (message 14 starts a
        // refresh) and the later ones would then be dropped before reaching their handlers.
        old->setGameState(kGameStateActive);
        // Given straight to the old strategy: through peer() it would go to the transport's
        // delegate, which is now the new one.
        EXPECT_NO_THROW(old->didReceiveDataFromPlayer(text, BoxedString::create("-1")));
    }
    EXPECT_NO_THROW(old->didReceiveDataFromPlayer(beginText({{0, 0, 1, true}}), BoxedString::create("-1")));
}

// ---- letting the transport go

TEST_F(NearbyProtocol, TheTransportIsLetGoOnceWhateverAsksFirst) {
    startBoard(1234);
    becomePlayerTwo();
    // Quitting, showing the result, a direct clean-up and the removal of the scene each may let
    // the transport go. The waiting time and the frames let delayed steps run as well, and the
    // total must still be one.
    strategy()->onActualQuit();
    strategy()->onResultShown();
    advance(2.5f);
    strategy()->cleanUpMultiPlayerHelper();
    director()->popScene();
    tick(2);
    EXPECT_EQ(peer().cleanups, 1);
    EXPECT_EQ(peer().clears, 1);
}

TEST_F(NearbyProtocol, ARestartLetsTheTransportGoAndPushesANewSearchingBoard) {
    startBoard(1234);
    becomePlayerTwo();
    // Holding the scene keeps its memory from being used again, so a different address below
    // really means a different scene.
    RefPtr<Scene> first(director()->getRunningScene());
    strategy()->onRestartClicked();
    // Checked before any frame runs: the old match is let go at once, not when the new scene comes
    // up.
    EXPECT_EQ(peer().cleanups, 1);
    tick(3);
    Scene* next = director()->getRunningScene();
    ASSERT_NE(next, first.get());
    auto* fresh = next->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->getPlayStrategy()->getGameBoardDetail(), detail_) << "a new match";
    EXPECT_EQ(fresh->getPlayStrategy()->getGameBoardDetail()->getMode(), kGameModeNearbyDevices);
    // The first scene and the new board: the restarted board has not been left underneath.
    EXPECT_EQ(director()->getStackDepth(), 2u);
}

// Alone in the stack, the restarted board's scene is replaced, not covered:
// left later, it would show an emptied board.
TEST_F(NearbyProtocol, ARestartOfABoardAloneInTheStackLeavesNoSceneBehind) {
    // The last argument makes the board the only scene, so there is no home below it to go back
    // to.
    startBoard(1234, 0, false, true);
    becomePlayerTwo();
    RefPtr<Scene> first(director()->getRunningScene());
    strategy()->onRestartClicked();
    tick(3);
    ASSERT_NE(director()->getRunningScene(), first.get());
    EXPECT_NE(director()->getRunningScene()->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag), nullptr);
    // Still one scene: the new board took the old one's place.
    EXPECT_EQ(director()->getStackDepth(), 1u);
}

TEST_F(NearbyProtocol, AFailedSearchSaysSoAndItsAnswerLeavesTheBoard) {
    startBoard(1234);
    // Stands in for the transport reporting that no peer was found.
    strategy()->matchFailed();
    const std::vector<DesktopJavaSide::ShownAlert> alerts = DesktopJavaSide::instance().shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Failed to locate a match, try again later");
    EXPECT_EQ(alerts[0].message, "Could not find match");
    EXPECT_EQ(alerts[0].captions[0], "OK");
    // The transport is let go when the search fails, before the alert has been answered.
    EXPECT_EQ(peer().cleanups, 1);
    DesktopJavaSide::instance().dismissAlert(alerts[0].alertId, -2);
    tick(2);
    // Answering the alert takes the board off the stack and leaves only the first scene.
    EXPECT_EQ(director()->getStackDepth(), 1u);
}

}  // namespace
