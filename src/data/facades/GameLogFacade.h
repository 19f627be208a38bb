#pragma once
#include "data/facades/BaseFacade.h"

class GameLogModel;
class Equation;

// The answers given in plays (GameLogs).
class GameLogFacade : public virtual BaseFacade {
public:
    virtual RefArray* fetchAllByGamePlay(BoxedInteger* gamePlayId) = 0;
    virtual RefArray* findByGamePlaySkill(BoxedInteger* gamePlaySkillId) = 0;
    // The learner's newest n answers of the skill type from plays not in that
    // status and not after the given play, newest first.
    virtual RefArray* fetchTopNBySkillTypeAndStatusNotEqualAndGamePlayLessThanAndStudentId(
        BoxedInteger* skillTypeId, BoxedString* excludedStatus, BoxedInteger* gamePlayId, BoxedInteger* studentId,
        BoxedInteger* n) = 0;
    virtual RefArray* fetchAllByGamePlayAndResult(BoxedInteger* gamePlayId, BoxedInteger* result) = 0;
    virtual GameLogModel* createNew(BoxedInteger* gamePlaySkillId, Equation* equation, int result) = 0;
};
