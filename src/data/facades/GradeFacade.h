#pragma once
#include "data/facades/BaseFacade.h"

class GradeModel;

// The facade of Grades: the school grades.
class GradeFacade : public virtual BaseFacade {
public:
    // The grade with exactly this code (case-sensitive), or null.
    virtual GradeModel* findByGradeCode(BoxedString* code) = 0;
};
