#pragma once
#include <cstdint>

#include "app/TessavonEnum.h"
#include "data/facades/BaseFacade.h"

class Equation;
class EquationGeneratorResponse;
class StudentModel;

// The learners' board games (GamePlays): a play is started with the equations
// of its board, receives equations while it runs and is ended in one
// transaction that writes the answers and the learner's progress.
class GamePlayFacade : public virtual BaseFacade {
public:
    virtual void startGamePlayForEquationsForStudent(EquationGeneratorResponse* response, BoxedInteger* studentId) = 0;
    virtual void endGamePlayAndShouldUpdateStoryProgressForStudentWithGameOverReason(
        int totalCandiesToCollect, bool shouldUpdateStoryProgress, BoxedInteger* studentId, EndReason reason,
        RefArray* gameLogs) = 0;
    virtual void createGameLogWithResult(RefArray* gameLogs) = 0;
    virtual void replaceEquationDuringGamePlayWithEquationIsOldEquationToBeDeleted(Equation* oldEquation,
                                                                                   Equation* newEquation,
                                                                                   bool deleteOld) = 0;
    virtual void addNewEquationsDuringGamePlayForStudent(EquationGeneratorResponse* response, BoxedInteger* studentId) = 0;
    // One BoxedInteger per result row: the seconds played in the range.
    virtual RefArray* fetchTotalDurationOnAppForForRangeStartAndRangeEnd(StudentModel* student,
                                                                         std::int64_t rangeStart,
                                                                         std::int64_t rangeEnd) = 0;
    virtual int fetchTotalDurationOnAppForForRangeStartAndRangeEnd(int studentId, std::int64_t rangeStart,
                                                                   std::int64_t rangeEnd) = 0;
    virtual RefArray* findByStudentId(BoxedInteger* studentId) = 0;
    // The learner's newest ended play, or an empty array.
    virtual RefArray* getGamePlayToConsiderFor(BoxedInteger* studentId) = 0;
};
