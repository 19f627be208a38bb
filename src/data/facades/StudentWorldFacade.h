/*
 * Gives callers an abstract way to list a learner's world rows, create them for a new learner, and
 * read or switch the current world.
 */
#pragma once
#include "data/facades/BaseFacade.h"

class StudentWorldModel;

// The facade of StudentWorlds: each learner's standing per world.
class StudentWorldFacade : public virtual BaseFacade {
public:
    virtual RefArray* findByStudentId(BoxedInteger* studentId) = 0;
    virtual void bootstrapForStudent(BoxedInteger* studentId, bool completed) = 0;
    virtual void makeCurrentForWithWorldName(BoxedInteger* studentId, BoxedString* worldName) = 0;
    virtual StudentWorldModel* getCurrentWorldFor(BoxedInteger* studentId) = 0;
};
