/*
 * Carries the figures of a board game over to a rematch or to the opponent's view. The copying
 * create is the base of both clones: each takes its copy and then overwrites just the fields that
 * must differ, leaving the source unchanged. Copies point to the same learner id objects as their
 * source.
 */
#include "board/GameBoardDetail.h"

GameBoardDetail* GameBoardDetail::create() { return makeAutoreleased<GameBoardDetail>(); }

GameBoardDetail* GameBoardDetail::create(GameBoardDetail* source) {
    GameBoardDetail* copy = create();
    // A null source is no error: the caller gets the new record as it is.
    if (copy == nullptr || source == nullptr) return copy;
    copy->setStudentId(source->getStudentId());
    copy->setOtherStudentId(source->getOtherStudentId());
    copy->setCountTime(source->getCountTime());
    copy->setMode(source->getMode());
    copy->setCandiesEaten(source->getCandiesEaten());
    copy->setCandiesEatenByOpponent(source->getCandiesEatenByOpponent());
    copy->setScore(source->getScore());
    copy->setScoreOfOpponent(source->getScoreOfOpponent());
    copy->setTotalCorrectAnswers(source->getTotalCorrectAnswers());
    copy->setTotalWrongAnswers(source->getTotalWrongAnswers());
    copy->setTotalCandiesToCollect(source->getTotalCandiesToCollect());
    copy->setTotalCandiesWithPlayer(source->getTotalCandiesWithPlayer());
    copy->setIsPlayer1(source->getIsPlayer1());
    copy->setOurRandom(source->getOurRandom());
    copy->setOtherRandom(source->getOtherRandom());
    copy->setWins(source->getWins());
    copy->setOtherWins(source->getOtherWins());
    copy->setRows(source->getRows());
    copy->setCols(source->getCols());
    return copy;
}

// Repeats the defaults of the member initialisers, so a new field has to be added in both places,
// and in the copying create if clones are to carry it.
bool GameBoardDetail::init() {
    studentId_.reset();
    otherStudentId_.reset();
    countTime_ = 0;
    mode_ = kGameModeStory;
    candiesEaten_ = 0;
    candiesEatenByOpponent_ = 0;
    score_ = 0;
    scoreOfOpponent_ = 0;
    totalCorrectAnswers_ = 0;
    totalWrongAnswers_ = 0;
    wrongAnswersEaten_ = 0;
    totalCandiesToCollect_ = 0;
    totalCandiesWithPlayer_ = 0;
    isPlayer1_ = false;
    ourRandom_ = 0;
    otherRandom_ = 0;
    wins_ = 0;
    otherWins_ = 0;
    rows_ = 0;
    cols_ = 0;
    gameOverReason_ = kEndReasonAborted;
    refreshBoard_ = false;
    return true;
}

GameBoardDetail* GameBoardDetail::cloneAndSwapPlayerInformation() {
    GameBoardDetail* copy = create(this);
    // Values are read from this record and written to the copy, so the exchange needs no
    // temporaries: scores of 30 and 20 become 20 and 30. The answer tallies and the candy totals
    // have no opponent counterpart and stay as copied.
    copy->setIsPlayer1(!getIsPlayer1());
    copy->setScore(getScoreOfOpponent());
    copy->setStudentId(getOtherStudentId());
    copy->setCandiesEaten(getCandiesEatenByOpponent());
    copy->setOurRandom(getOtherRandom());
    copy->setWins(getOtherWins());
    copy->setScoreOfOpponent(getScore());
    copy->setOtherStudentId(getStudentId());
    copy->setCandiesEatenByOpponent(getCandiesEaten());
    copy->setOtherRandom(getOurRandom());
    copy->setOtherWins(getWins());
    return copy;
}

void GameBoardDetail::initializeCountTimeIfRequired(int seconds) {
    // With 45 seconds left a call with 60 changes nothing; at 0 it sets 60.
    if (countTime_ < 1) setCountTime(seconds);
}

GameBoardDetail* GameBoardDetail::cloneForRematch() {
    GameBoardDetail* copy = create(this);
    copy->setScore(0);
    copy->setCandiesEaten(0);
    copy->setScoreOfOpponent(0);
    copy->setCandiesEatenByOpponent(0);
    // 0 counts as not running, so the next initializeCountTimeIfRequired sets the time afresh.
    copy->setCountTime(0);
    copy->setTotalCorrectAnswers(0);
    copy->setTotalWrongAnswers(0);
    copy->setWrongAnswersEaten(0);
    copy->setTotalCandiesWithPlayer(0);
    return copy;
}

void GameBoardDetail::updateRowsAndCols(int rows, int cols) {
    // The rows alone decide: while they are 0 both values are taken, and once they are positive
    // neither is.
    if (rows_ > 0) return;
    setRows(rows);
    setCols(cols);
}

void GameBoardDetail::addTotalCorrectAnswersAndTotalWrongAnswers(int correct, int wrong) {
    setTotalCorrectAnswers(totalCorrectAnswers_ + correct);
    setTotalWrongAnswers(totalWrongAnswers_ + wrong);
}
