/*
 * Declares the SQL side of the learner level store, which callers reach through the
 * StudentLevelFacade interface while the base class supplies the database and the shared queries.
 */
#pragma once
#include <string>

#include "data/facades/StudentLevelFacade.h"
#include "data/facades/SQLBaseFacade.h"

class StudentLevelModel;

// The facade of StudentLevels.
class SQLStudentLevelFacade : public SQLBaseFacade, public StudentLevelFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "StudentLevels"; }
    std::string className() const override { return "SQLStudentLevelFacade"; }
    StudentLevelModel* findByStudentId(BoxedInteger* studentId) override;
    StudentLevelModel* getLevelFor(BoxedInteger* studentId) override;
    // Works on an existing row, so bootstrapForStudent must have run for the learner.
    void incrementStudentLevel(BoxedInteger* studentId) override;
    // Inserts without looking for an earlier row; call it once per learner.
    void bootstrapForStudent(BoxedInteger* studentId) override;

    // Reads a StudentLevels row by position into the record.
    static void fill(StudentLevelModel* record, const SqlRow& row);
};
