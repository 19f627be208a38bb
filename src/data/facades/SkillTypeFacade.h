#pragma once
#include "data/facades/BaseFacade.h"

class SkillTypeModel;

// The facade of SkillTypes and ParallelSkillTypes.
class SkillTypeFacade : public virtual BaseFacade {
public:
    // The skill type the learner is tested on next, or null.
    virtual SkillTypeModel* findSkillTypeToBeTested(BoxedInteger* studentId) = 0;
    virtual SkillTypeModel* findBySequenceAndSkillCode(int sequence, BoxedString* skillCode) = 0;
    // The skill types paired with this one (as myParallelSkillTypeId).
    virtual RefSet* fetchAllParallelSkillTypesFor(BoxedInteger* skillTypeId) = 0;
};
