#pragma once
#include <string>

#include "data/facades/SkillFacade.h"
#include "data/facades/SQLBaseFacade.h"

class SkillModel;

// The facade of Skills.
class SQLSkillFacade : public SQLBaseFacade, public SkillFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "Skills"; }
    std::string className() const override { return "SQLSkillFacade"; }
    RefSet* findByGradeId(BoxedInteger* gradeId) override;

    // Reads a Skills row by position into the record.
    static void fill(SkillModel* record, const SqlRow& row);
};
