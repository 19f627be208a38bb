/*
 * Declares the SQL store of the result type switches of each learner, combining the shared query
 * helpers of the base class with the StudentResultTypeFacade interface.
 */
#pragma once
#include <string>

#include "data/facades/StudentResultTypeFacade.h"
#include "data/facades/SQLBaseFacade.h"

class StudentResultTypeModel;

// The facade of StudentResultTypes.
class SQLStudentResultTypeFacade : public SQLBaseFacade, public StudentResultTypeFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "StudentResultTypes"; }
    std::string className() const override { return "SQLStudentResultTypeFacade"; }
    // Takes the id of the switch row itself, not of the learner or the result type.
    void updateIsEnabledForIsEnabled(BoxedInteger* entityId, bool isEnabled) override;
    RefArray* findByStudentId(BoxedInteger* studentId) override;
    RefArray* getEnabledResultTypesFor(BoxedInteger* studentId) override;
    // Needs a filled ResultTypes table, and does not check for rows made earlier.
    void bootstrapForStudent(BoxedInteger* studentId) override;

    // Reads a StudentResultTypes row by position into the record.
    static void fill(StudentResultTypeModel* record, const SqlRow& row);
};
