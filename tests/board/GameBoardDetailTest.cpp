/*
 * Checks the record that carries the state of one board: its plain copy, the copy seen from the
 * opponent's side, the copy for a rematch, and updates that depend on what is already set. The
 * tests of the three copies share one filled-in record and look for fields that are dropped, kept
 * or put on the wrong side. Records and boxed ids belong to the release pool, which is drained
 * after each test, so a pointer must not outlive its test.
 */
#include <gtest/gtest.h>

#include "board/GameBoardDetail.h"
#include "engine/BoxedValues.h"

namespace {

// A detail of a game in full swing: every field away from its default.
GameBoardDetail* detailInPlay() {
    // Our side and the opponent's get unequal values in each pair, such as ids 7 and 9 or scores
    // 100 and 50: with equal ones a swap that did nothing would pass.
    GameBoardDetail* d = GameBoardDetail::create();
    d->setStudentId(BoxedInteger::create(7));
    d->setOtherStudentId(BoxedInteger::create(9));
    d->setCountTime(35);
    d->setMode(kGameModeSplitScreen);
    d->setCandiesEaten(4);
    d->setCandiesEatenByOpponent(2);
    d->setScore(100);
    d->setScoreOfOpponent(50);
    d->setTotalCorrectAnswers(12);
    d->setTotalWrongAnswers(20);
    d->setWrongAnswersEaten(3);
    d->setTotalCandiesToCollect(30);
    d->setTotalCandiesWithPlayer(44);
    d->setIsPlayer1(true);
    d->setOurRandom(11);
    d->setOtherRandom(22);
    d->setWins(2);
    d->setOtherWins(1);
    d->setRows(6);
    d->setCols(6);
    d->setGameOverReason(kEndReasonWin);
    d->setRefreshBoard(true);
    return d;
}

// A missing id reads as -1, which no test expects, so a lost id ends in a failed comparison and
// not in a null dereference.
int idOf(BoxedInteger* id) { return id ? id->getValue() : -1; }

}  // namespace

class GameBoardDetailTest : public ::testing::Test {
protected:
    void TearDown() override { ReleasePool::current().drain(); }
};

TEST_F(GameBoardDetailTest, NewDetailHoldsTheDefaults) {
    GameBoardDetail* d = GameBoardDetail::create();
    EXPECT_EQ(d->getStudentId(), nullptr);
    EXPECT_EQ(d->getMode(), kGameModeStory);
    EXPECT_EQ(d->getCountTime(), 0);
    EXPECT_FALSE(d->getIsPlayer1());
    EXPECT_EQ(d->getGameOverReason(), kEndReasonAborted);
    EXPECT_FALSE(d->getRefreshBoard());
    EXPECT_EQ(d->getRows(), 0);
}

TEST_F(GameBoardDetailTest, CopyLeavesTheEndOfTheGameBehind) {
    GameBoardDetail* source = detailInPlay();
    GameBoardDetail* copy = GameBoardDetail::create(source);
    EXPECT_NE(copy, source);
    // Pointers are compared here, not numbers: the copy refers to the same boxed ids as its
    // source.
    EXPECT_EQ(copy->getStudentId(), source->getStudentId());
    EXPECT_EQ(copy->getOtherStudentId(), source->getOtherStudentId());
    EXPECT_EQ(copy->getCountTime(), 35);
    EXPECT_EQ(copy->getMode(), kGameModeSplitScreen);
    EXPECT_EQ(copy->getCandiesEaten(), 4);
    EXPECT_EQ(copy->getCandiesEatenByOpponent(), 2);
    EXPECT_EQ(copy->getScore(), 100);
    EXPECT_EQ(copy->getScoreOfOpponent(), 50);
    EXPECT_EQ(copy->getTotalCorrectAnswers(), 12);
    EXPECT_EQ(copy->getTotalWrongAnswers(), 20);
    EXPECT_EQ(copy->getTotalCandiesToCollect(), 30);
    EXPECT_EQ(copy->getTotalCandiesWithPlayer(), 44);
    EXPECT_TRUE(copy->getIsPlayer1());
    EXPECT_EQ(copy->getOurRandom(), 11);
    EXPECT_EQ(copy->getOtherRandom(), 22);
    EXPECT_EQ(copy->getWins(), 2);
    EXPECT_EQ(copy->getOtherWins(), 1);
    EXPECT_EQ(copy->getRows(), 6);
    EXPECT_EQ(copy->getCols(), 6);
    // These three do not travel with a copy: 3 eaten wrong answers, a win and a set refresh flag
    // in the source become 0, aborted and false.
    EXPECT_EQ(copy->getWrongAnswersEaten(), 0);
    EXPECT_EQ(copy->getGameOverReason(), kEndReasonAborted);
    EXPECT_FALSE(copy->getRefreshBoard());
}

TEST_F(GameBoardDetailTest, SwappingSeesTheGameFromTheOtherSide) {
    GameBoardDetail* ours = detailInPlay();
    GameBoardDetail* theirs = ours->cloneAndSwapPlayerInformation();
    EXPECT_FALSE(theirs->getIsPlayer1());
    EXPECT_EQ(idOf(theirs->getStudentId()), 9);
    EXPECT_EQ(idOf(theirs->getOtherStudentId()), 7);
    EXPECT_EQ(theirs->getScore(), 50);
    EXPECT_EQ(theirs->getScoreOfOpponent(), 100);
    EXPECT_EQ(theirs->getCandiesEaten(), 2);
    EXPECT_EQ(theirs->getCandiesEatenByOpponent(), 4);
    EXPECT_EQ(theirs->getOurRandom(), 22);
    EXPECT_EQ(theirs->getOtherRandom(), 11);
    EXPECT_EQ(theirs->getWins(), 1);
    EXPECT_EQ(theirs->getOtherWins(), 2);
    EXPECT_EQ(theirs->getCountTime(), 35);
    EXPECT_EQ(theirs->getTotalCandiesToCollect(), 30);
    EXPECT_EQ(theirs->getMode(), kGameModeSplitScreen);

    // Swapping twice has to lead back to the first view, 7 to 9 to 7 for the student id; a pair
    // exchanged in one direction only would fail here.
    GameBoardDetail* back = theirs->cloneAndSwapPlayerInformation();
    EXPECT_TRUE(back->getIsPlayer1());
    EXPECT_EQ(idOf(back->getStudentId()), 7);
    EXPECT_EQ(idOf(back->getOtherStudentId()), 9);
    EXPECT_EQ(back->getScore(), 100);
    EXPECT_EQ(back->getCandiesEaten(), 4);
    EXPECT_EQ(back->getOurRandom(), 11);
    EXPECT_EQ(back->getWins(), 2);
    EXPECT_EQ(back->getOtherWins(), 1);
}

TEST_F(GameBoardDetailTest, RematchKeepsTheMatchAndClearsTheGame) {
    GameBoardDetail* next = detailInPlay()->cloneForRematch();
    EXPECT_EQ(next->getWins(), 2);
    EXPECT_EQ(next->getOtherWins(), 1);
    EXPECT_EQ(idOf(next->getStudentId()), 7);
    EXPECT_EQ(next->getOurRandom(), 11);
    EXPECT_TRUE(next->getIsPlayer1());
    EXPECT_EQ(next->getRows(), 6);
    EXPECT_EQ(next->getTotalCandiesToCollect(), 30);
    // Each of these is non-zero in the filled-in record, so a zero can only come from the
    // clearing.
    for (int cleared : {next->getCountTime(), next->getCandiesEaten(), next->getCandiesEatenByOpponent(),
                        next->getScore(), next->getScoreOfOpponent(), next->getTotalCorrectAnswers(),
                        next->getTotalWrongAnswers(), next->getWrongAnswersEaten(),
                        next->getTotalCandiesWithPlayer()}) {
        EXPECT_EQ(cleared, 0);
    }
    next->initializeCountTimeIfRequired(90);
    EXPECT_EQ(next->getCountTime(), 90) << "a rematch starts a fresh count-down";
}

TEST_F(GameBoardDetailTest, GuardedUpdates) {
    GameBoardDetail* d = GameBoardDetail::create();
    // Zero and negative times count as not set: 0 and -3 both become 90, while a running 35 is
    // left alone.
    d->initializeCountTimeIfRequired(90);
    EXPECT_EQ(d->getCountTime(), 90);
    d->setCountTime(35);
    d->initializeCountTimeIfRequired(90);
    EXPECT_EQ(d->getCountTime(), 35);
    d->setCountTime(-3);
    d->initializeCountTimeIfRequired(90);
    EXPECT_EQ(d->getCountTime(), 90);

    // A new detail has 0 rows, so the first call fills in 6 by 6; the second finds 4 by 5 and
    // changes neither.
    d->updateRowsAndCols(6, 6);
    EXPECT_EQ(d->getRows(), 6);
    EXPECT_EQ(d->getCols(), 6);
    d->setRows(4);
    d->setCols(5);
    d->updateRowsAndCols(6, 6);
    EXPECT_EQ(d->getRows(), 4) << "a board size once set stays";
    EXPECT_EQ(d->getCols(), 5);

    d->addTotalCorrectAnswersAndTotalWrongAnswers(5, 7);
    d->addTotalCorrectAnswersAndTotalWrongAnswers(3, 1);
    EXPECT_EQ(d->getTotalCorrectAnswers(), 8);
    EXPECT_EQ(d->getTotalWrongAnswers(), 8);
}

TEST_F(GameBoardDetailTest, LearnerIdsAreKeptAliveByTheDetail) {
    GameBoardDetail* d = GameBoardDetail::create();
    // The detail needs a reference of its own, or the drain below would free it along with the
    // pool's other objects.
    d->retain();
    d->setStudentId(BoxedInteger::create(7));
    d->setOtherStudentId(BoxedInteger::create(9));
    d->setStudentId(d->getStudentId());  // the same object again
    // From here on the boxed ids live only through the references the detail holds, so the reads
    // below tell whether the setters took them.
    ReleasePool::current().drain();
    EXPECT_EQ(idOf(d->getStudentId()), 7);
    EXPECT_EQ(idOf(d->getOtherStudentId()), 9);
    d->release();
}
