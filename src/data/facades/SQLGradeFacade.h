#pragma once
#include <string>

#include "data/facades/GradeFacade.h"
#include "data/facades/SQLBaseFacade.h"

class GradeModel;

// The facade of Grades.
class SQLGradeFacade : public SQLBaseFacade, public GradeFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "Grades"; }
    std::string className() const override { return "SQLGradeFacade"; }
    GradeModel* findByGradeCode(BoxedString* code) override;

    // Reads a Grades row by position into the record.
    static void fill(GradeModel* record, const SqlRow& row);
};
