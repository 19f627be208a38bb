#pragma once
#include "data/facades/BaseFacade.h"

class StudentLevelModel;

// The facade of StudentLevels: each learner's level.
class StudentLevelFacade : public virtual BaseFacade {
public:
    // Never null: unfilled when the learner has no row.
    virtual StudentLevelModel* findByStudentId(BoxedInteger* studentId) = 0;
    virtual StudentLevelModel* getLevelFor(BoxedInteger* studentId) = 0;
    virtual void incrementStudentLevel(BoxedInteger* studentId) = 0;
    virtual void bootstrapForStudent(BoxedInteger* studentId) = 0;
};
