#pragma once
#include "data/facades/BaseFacade.h"

class SkillTypeModel;
class StudentSkillSummaryModel;

// Each learner's standing per skill type (StudentSkillSummaries), the
// parents' progress report and skill filter.
class StudentSkillSummaryFacade : public virtual BaseFacade {
public:
    // SkillReport records: started skills first, then skills not started.
    virtual RefArray* computeProgressReportFor(BoxedInteger* studentId) = 0;
    // SkillFilterUpdateData records; runs on the background task pool and
    // announces its end on the engine thread.
    virtual void updateIsEnabledForAndSkillsIsEnabled(RefArray* updates) = 0;
    virtual RefArray* findValidSkillTypeForWithSkillType(BoxedInteger* studentId, RefArray* skillTypes) = 0;
    virtual RefArray* findByStudentId(BoxedInteger* studentId) = 0;
    virtual StudentSkillSummaryModel* findByStudentIdAndSkillTypeId(BoxedInteger* studentId,
                                                                    BoxedInteger* skillTypeId) = 0;
    // Up to `limit` other skill types of the learner that accept the answer.
    virtual RefArray* findMatchingSkillTypesBySkillTypeAndAnswer(BoxedInteger* studentId, SkillTypeModel* skillType,
                                                                 float answer, int limit) = 0;
    // The skill type to practise next, or null.
    virtual SkillTypeModel* findMinSkillTypeYetToBeCompletedBy(BoxedInteger* studentId) = 0;
    virtual SkillTypeModel* findMinSkillTypeYetToBeCompletedBy(BoxedInteger* studentId,
                                                               BoxedInteger* maximumSequence) = 0;
    // The learner's skill types whose summary has isEnabled equal to the flag.
    virtual RefArray* findValidSkillTypeForIsEnabed(BoxedInteger* studentId, int isEnabled) = 0;
    virtual RefArray* findValidSkillTypeForIsEnabed(BoxedInteger* studentId, RefArray* skillTypeIds,
                                                    int isEnabled) = 0;
    virtual void bootstrapForStudent(BoxedInteger* studentId) = 0;
    virtual void bootstrapForAllStudents() = 0;
    virtual StudentSkillSummaryModel* findLastCompletedSkillName(BoxedInteger* studentId) = 0;
    virtual StudentSkillSummaryModel* findLastInProgressSkillName(BoxedInteger* studentId) = 0;
    virtual RefArray* findLastNotStartedSkillNames(BoxedInteger* studentId) = 0;
};
