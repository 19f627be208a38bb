#pragma once
#include <vector>

#include "data/facades/SQLBaseFacade.h"
#include "data/facades/StudentSkillSummaryFacade.h"

class StudentSkillSummaryModel;

// StudentSkillSummaries: a learner's standing per skill type, the choices
// made from it, the parents' progress report and the skill filter.
class SQLStudentSkillSummaryFacade : public SQLBaseFacade, public StudentSkillSummaryFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "StudentSkillSummaries"; }
    std::string className() const override { return "SQLStudentSkillSummaryFacade"; }

    RefArray* computeProgressReportFor(BoxedInteger* studentId) override;
    void updateIsEnabledForAndSkillsIsEnabled(RefArray* updates) override;
    RefArray* findValidSkillTypeForWithSkillType(BoxedInteger* studentId, RefArray* skillTypes) override;
    RefArray* findByStudentId(BoxedInteger* studentId) override;
    StudentSkillSummaryModel* findByStudentIdAndSkillTypeId(BoxedInteger* studentId,
                                                            BoxedInteger* skillTypeId) override;
    RefArray* findMatchingSkillTypesBySkillTypeAndAnswer(BoxedInteger* studentId, SkillTypeModel* skillType,
                                                         float answer, int limit) override;
    virtual void populateMatchingSkillTypeForStudentAndSkillTypeAndAnswerAndLimitDifferentSubCategoryOnly(
        RefArray* result, BoxedInteger* studentId, SkillTypeModel* skillType, float answer, int limit,
        bool differentSubCategoryOnly);
    virtual RefArray* findMatchingSkillTypesByStatusForSkillTypeAnswerStatusesDifferentSubCategoryOnlyLimit(
        BoxedInteger* studentId, SkillTypeModel* skillType, float answer, const std::vector<std::string>& statuses,
        bool differentSubCategoryOnly, int limit);
    SkillTypeModel* findMinSkillTypeYetToBeCompletedBy(BoxedInteger* studentId) override;
    SkillTypeModel* findMinSkillTypeYetToBeCompletedBy(BoxedInteger* studentId,
                                                       BoxedInteger* maximumSequence) override;
    RefArray* findValidSkillTypeForIsEnabed(BoxedInteger* studentId, int isEnabled) override;
    RefArray* findValidSkillTypeForIsEnabed(BoxedInteger* studentId, RefArray* skillTypeIds, int isEnabled) override;
    void bootstrapForStudent(BoxedInteger* studentId) override;
    void bootstrapForAllStudents() override;
    StudentSkillSummaryModel* findLastCompletedSkillName(BoxedInteger* studentId) override;
    StudentSkillSummaryModel* findLastInProgressSkillName(BoxedInteger* studentId) override;
    RefArray* findLastNotStartedSkillNames(BoxedInteger* studentId) override;
    // SkillReport records of the learner's skills with summaries in those
    // statuses, leaving out the given skill ids (null leaves out nothing).
    virtual RefArray* computeReportForAndStatusesExcludedSkills(BoxedInteger* studentId, RefArray* statuses,
                                                                RefArray* excludedSkillIds);
    // Rows {"skill", "avgAccuracy", "avgEnabled"} of BoxedInteger.
    virtual RefArray* getReportDataForAndStatusesExcludedSkills(BoxedInteger* studentId, RefArray* statuses,
                                                                RefArray* excludedSkillIds);
    virtual RefArray* formatReportWithData(RefArray* rows);

    // Appends " AND t.domainId IN (?, ...)" for the learner's enabled domains
    // and their ids to the parameters; false when the learner has none.
    bool addDomainRestrictionIfRequiredPredicateQueryParameters(BoxedInteger* studentId, std::string& predicate,
                                                                RefArray* parameters);
    bool addMaxSkillTypeSequenceRestrictionIfRequiredPredicateQueryParameters(BoxedInteger* maximumSequence,
                                                                              std::string& predicate);
    RefArray* getSkillIds(RefArray* reports);
    // One "kStudentSkillSummaryUpdated" per enabled summary of the skills.
    void sendNotificationsForEnabledSkills(BoxedInteger* studentId, RefArray* skillIds);

    // The skill-filter job's statements, in one transaction (run by the job).
    void applySkillFilterUpdates(RefArray* updates);

    static void fill(StudentSkillSummaryModel* record, const SqlRow& row);

private:
    StudentSkillSummaryModel* findOneSummary(const char* sql, BoxedInteger* studentId,
                                             std::initializer_list<const char*> statuses);
};
