/*
 * Declares the SQL store for plays and the steps it is built from. A play is started with
 * startGamePlayForEquationsForStudent, may take on or swap equations while it is in progress, and
 * is closed by endGamePlayAndShouldUpdateStoryProgressForStudentWithGameOverReason. The virtual
 * update methods are the stages of that last call and rely on its order and transaction, so
 * calling one alone can work on counts that are not stored yet.
 */
#pragma once
#include "data/facades/GamePlayFacade.h"
#include "data/facades/SQLBaseFacade.h"

class EquationSummary;
class GamePlayModel;
class GamePlaySkillModel;
class StudentSceneModel;
class StudentSkillSummaryModel;

// GamePlays: starting a play with its board's equations, adding equations
// while it runs, and the end of a play, which in one transaction stores the
// answers and moves the learner's progress on.
class SQLGamePlayFacade : public SQLBaseFacade, public GamePlayFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "GamePlays"; }
    std::string className() const override { return "SQLGamePlayFacade"; }

    void startGamePlayForEquationsForStudent(EquationGeneratorResponse* response, BoxedInteger* studentId) override;
    // Makes the play and its rows without aborting earlier plays or opening a transaction;
    // startGamePlayForEquationsForStudent does both around it.
    virtual GamePlayModel* createNewGamePlayForStudentWithIdAndEquations(BoxedInteger* studentId, EquationGeneratorResponse* response);
    // Does nothing when either argument is null. It can run more than once for a play, adding
    // equation rows and raising the totals of skill rows already there.
    virtual void createGamePlayEquationsAndGamePlaySkillGamePlay(EquationGeneratorResponse* response, GamePlayModel* gamePlay);
    // True when it made a new GamePlaySkills row, false when it added to one.
    virtual bool createGamePlaySkillForGamePlayEquationSummaryNextEntityId(GamePlayModel* gamePlay,
                                                                           EquationSummary* summary);
    virtual void addGamePlayEquationForEquationNextEntityId(GamePlayModel* gamePlay, Equation* equation);
    // Compares the candies held before this play with the target, and does not depend on the story
    // progress flag.
    virtual void updateStudentLevelForGameEndedTotalCandiesToDefeatOpponent(GamePlayModel* gamePlay,
                                                                            int totalCandiesToCollect);
    virtual void updateStudentCandiesCountForGamePlay(bool shouldUpdateStoryProgress, GamePlayModel* gamePlay);
    // studentScene may be null; it just supplies the label of the completed event.
    virtual void updateStudentSkillSummaryForGameEndedStudentScene(GamePlayModel* gamePlay,
                                                                   StudentSceneModel* studentScene);
    // The summary's new status ("IN_PROGRESS" or "COMPLETED"); unchanged
    // when the newest answers hold none.
    virtual BoxedString* computeStudentSkillSummaryAccuracyStudentSkillSummary(GamePlaySkillModel* gamePlaySkill,
                                                                               StudentSkillSummaryModel* summary);
    virtual void updateGamePlaySkillsForGameEnded(GamePlayModel* gamePlay);
    // Sets the new values on gamePlay as well as in its row, and needs the play's logs to be
    // stored first.
    virtual void updateGamePlayForGameEnded(GamePlayModel* gamePlay);
    // Returns the sum in seconds as the one entry of an array; the overload below returns the same
    // sum as a plain int.
    RefArray* fetchTotalDurationOnAppForForRangeStartAndRangeEnd(StudentModel* student, std::int64_t rangeStart,
                                                                 std::int64_t rangeEnd) override;
    int fetchTotalDurationOnAppForForRangeStartAndRangeEnd(int studentId, std::int64_t rangeStart,
                                                           std::int64_t rangeEnd) override;
    virtual GamePlayModel* createNewGamePlayWithResultSubType(BoxedInteger* studentId, int resultSubTypeId);
    virtual void abortOldGamePlaysForSudentWithId(BoxedInteger* studentId);
    // Has no effect when oldEquation is null or was not stored for a play. newEquation may be
    // null, which with deleteOld set removes the old one without a replacement.
    void replaceEquationDuringGamePlayWithEquationIsOldEquationToBeDeleted(Equation* oldEquation,
                                                                           Equation* newEquation,
                                                                           bool deleteOld) override;
    void addNewEquationsDuringGamePlayForStudent(EquationGeneratorResponse* response, BoxedInteger* studentId) override;
    void endGamePlayAndShouldUpdateStoryProgressForStudentWithGameOverReason(int totalCandiesToCollect,
                                                                             bool shouldUpdateStoryProgress,
                                                                             BoxedInteger* studentId,
                                                                             EndReason reason,
                                                                             RefArray* gameLogs) override;
    virtual void updateStudentSceneForGameEndedAndShouldUpdateStoryProgressWithGameOverReason(
        StudentSceneModel* studentScene, bool shouldUpdateStoryProgress, EndReason reason);
    // Expects GameLogModel entries whose equations were stored for a play; a null array writes
    // nothing.
    void createGameLogWithResult(RefArray* gameLogs) override;
    RefArray* findByStudentId(BoxedInteger* studentId) override;
    RefArray* getGamePlayToConsiderFor(BoxedInteger* studentId) override;

    // An empty array means no match. The callers that want the running play take the first entry.
    RefArray* findAllByStatusAndStudent(BoxedString* status, BoxedInteger* studentId);
    // The "Skill Completed" analytics event of a summary.
    RefDictionary* getSkillCompletedProperties(StudentSkillSummaryModel* summary);

    static void fill(GamePlayModel* record, const SqlRow& row);
};
