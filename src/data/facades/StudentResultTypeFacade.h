/*
 * Declares how a learner's result-type switches are created, listed and flipped.
 */
#pragma once
#include "data/facades/BaseFacade.h"

// The facade of StudentResultTypes: each learner's result-type switches.
class StudentResultTypeFacade : public virtual BaseFacade {
public:
    virtual void updateIsEnabledForIsEnabled(BoxedInteger* entityId, bool isEnabled) = 0;
    virtual RefArray* findByStudentId(BoxedInteger* studentId) = 0;
    // SQLTopicResultSubTypeFacade binds this list into a query and treats null as none enabled.
    virtual RefArray* getEnabledResultTypesFor(BoxedInteger* studentId) = 0;
    virtual void bootstrapForStudent(BoxedInteger* studentId) = 0;
};
