#pragma once
#include "data/facades/BaseFacade.h"

// The facade of Skills and Grade_Skills.
class SkillFacade : public virtual BaseFacade {
public:
    // The grade's skills in the logged-in learner's curriculum.
    virtual RefSet* findByGradeId(BoxedInteger* gradeId) = 0;
};
