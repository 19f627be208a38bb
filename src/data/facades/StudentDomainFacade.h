#pragma once
#include "data/facades/BaseFacade.h"

// The facade of StudentDomains: the domains switched on or off per learner.
class StudentDomainFacade : public virtual BaseFacade {
public:
    virtual RefArray* fetchAllDomainEntityIdsByStudentAndIsEnabled(BoxedInteger* studentId, int isEnabled) = 0;
    virtual void bootstrapForStudent(BoxedInteger* studentId) = 0;
};
