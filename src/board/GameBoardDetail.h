#pragma once
#include "app/TessavonEnum.h"
#include "engine/BoxedValues.h"
#include "engine/RefCounted.h"

// One board game from start to result: who plays, in which mode, how big the
// board is, the seconds left and the running tallies of both sides. The
// strategy keeps it for the game, a result layer keeps it for a rematch; the
// record retains its two learner ids.
class GameBoardDetail : public RefCounted {
public:
    static GameBoardDetail* create();
    // A copy of every field but wrongAnswersEaten, gameOverReason and
    // refreshBoard, which stay at their defaults.
    static GameBoardDetail* create(GameBoardDetail* source);

    GameBoardDetail() = default;
    ~GameBoardDetail() override = default;

    // Fields
    virtual BoxedInteger* getStudentId() const { return studentId_.get(); }
    virtual void setStudentId(BoxedInteger* id) { studentId_.reset(id); }
    virtual BoxedInteger* getOtherStudentId() const { return otherStudentId_.get(); }
    virtual void setOtherStudentId(BoxedInteger* id) { otherStudentId_.reset(id); }
    virtual int getCountTime() const { return countTime_; }
    virtual void setCountTime(int seconds) { countTime_ = seconds; }
    virtual GameMode getMode() const { return mode_; }
    virtual void setMode(GameMode mode) { mode_ = mode; }
    virtual int getCandiesEaten() const { return candiesEaten_; }
    virtual void setCandiesEaten(int count) { candiesEaten_ = count; }
    virtual int getCandiesEatenByOpponent() const { return candiesEatenByOpponent_; }
    virtual void setCandiesEatenByOpponent(int count) { candiesEatenByOpponent_ = count; }
    virtual int getScore() const { return score_; }
    virtual void setScore(int score) { score_ = score; }
    virtual int getScoreOfOpponent() const { return scoreOfOpponent_; }
    virtual void setScoreOfOpponent(int score) { scoreOfOpponent_ = score; }
    virtual int getTotalCorrectAnswers() const { return totalCorrectAnswers_; }
    virtual void setTotalCorrectAnswers(int count) { totalCorrectAnswers_ = count; }
    virtual int getTotalWrongAnswers() const { return totalWrongAnswers_; }
    virtual void setTotalWrongAnswers(int count) { totalWrongAnswers_ = count; }
    virtual int getWrongAnswersEaten() const { return wrongAnswersEaten_; }
    virtual void setWrongAnswersEaten(int count) { wrongAnswersEaten_ = count; }
    virtual int getTotalCandiesToCollect() const { return totalCandiesToCollect_; }
    virtual void setTotalCandiesToCollect(int count) { totalCandiesToCollect_ = count; }
    virtual int getTotalCandiesWithPlayer() const { return totalCandiesWithPlayer_; }
    virtual void setTotalCandiesWithPlayer(int count) { totalCandiesWithPlayer_ = count; }
    virtual bool getIsPlayer1() const { return isPlayer1_; }
    virtual void setIsPlayer1(bool isPlayer1) { isPlayer1_ = isPlayer1; }
    virtual int getOurRandom() const { return ourRandom_; }
    virtual void setOurRandom(int value) { ourRandom_ = value; }
    virtual int getOtherRandom() const { return otherRandom_; }
    virtual void setOtherRandom(int value) { otherRandom_ = value; }
    virtual int getWins() const { return wins_; }
    virtual void setWins(int wins) { wins_ = wins; }
    virtual int getOtherWins() const { return otherWins_; }
    virtual void setOtherWins(int wins) { otherWins_ = wins; }
    virtual int getRows() const { return rows_; }
    virtual void setRows(int rows) { rows_ = rows; }
    virtual int getCols() const { return cols_; }
    virtual void setCols(int cols) { cols_ = cols; }
    virtual EndReason getGameOverReason() const { return gameOverReason_; }
    virtual void setGameOverReason(EndReason reason) { gameOverReason_ = reason; }
    virtual bool getRefreshBoard() const { return refreshBoard_; }
    virtual void setRefreshBoard(bool refreshing) { refreshBoard_ = refreshing; }

    // Copies and guarded updates
    // The same game seen from the other side: the paired values of the two
    // sides exchanged and isPlayer1 flipped.
    virtual GameBoardDetail* cloneAndSwapPlayerInformation();
    // Sets the count-down only when none is running (below 1).
    virtual void initializeCountTimeIfRequired(int seconds);
    // A copy for the next game of the match: tallies, seconds and the
    // learner's candy total at 0; learners, mode, wins and size kept.
    virtual GameBoardDetail* cloneForRematch();
    // A board size once set stays.
    virtual void updateRowsAndCols(int rows, int cols);
    virtual void addTotalCorrectAnswersAndTotalWrongAnswers(int correct, int wrong);
    // Every field to its default.
    virtual bool init();

private:
    RefPtr<BoxedInteger> studentId_;
    RefPtr<BoxedInteger> otherStudentId_;
    int countTime_ = 0;
    GameMode mode_ = kGameModeStory;
    int candiesEaten_ = 0;
    int candiesEatenByOpponent_ = 0;
    int score_ = 0;
    int scoreOfOpponent_ = 0;
    int totalCorrectAnswers_ = 0;
    int totalWrongAnswers_ = 0;
    int wrongAnswersEaten_ = 0;
    int totalCandiesToCollect_ = 0;
    int totalCandiesWithPlayer_ = 0;
    bool isPlayer1_ = false;
    int ourRandom_ = 0;
    int otherRandom_ = 0;
    int wins_ = 0;
    int otherWins_ = 0;
    int rows_ = 0;
    int cols_ = 0;
    EndReason gameOverReason_ = kEndReasonAborted;
    bool refreshBoard_ = false;
};
