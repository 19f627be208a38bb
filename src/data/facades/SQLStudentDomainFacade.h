/*
 * Declares the SQL store for the links between students and domains, combining SQLBaseFacade with
 * the StudentDomainFacade interface. Student creation calls bootstrapForStudent to insert the
 * links that the domain id query later reads.
 */
#pragma once
#include <string>

#include "data/facades/StudentDomainFacade.h"
#include "data/facades/SQLBaseFacade.h"

class StudentDomainModel;

// The facade of StudentDomains.
class SQLStudentDomainFacade : public SQLBaseFacade, public StudentDomainFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "StudentDomains"; }
    std::string className() const override { return "SQLStudentDomainFacade"; }
    // Returns boxed domain ids rather than StudentDomainModel records; isEnabled is compared for
    // equality with the stored value.
    RefArray* fetchAllDomainEntityIdsByStudentAndIsEnabled(BoxedInteger* studentId, int isEnabled) override;
    void bootstrapForStudent(BoxedInteger* studentId) override;

    // Reads a StudentDomains row by position into the record.
    static void fill(StudentDomainModel* record, const SqlRow& row);
};
