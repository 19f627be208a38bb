#pragma once
#include <string>

#include "data/facades/SQLBaseFacade.h"
#include "data/facades/SkillTypeFacade.h"

class SkillTypeModel;

// The facade of SkillTypes and ParallelSkillTypes. Rows become the record
// class their discriminator names; a row naming no class is left out.
class SQLSkillTypeFacade : public SQLBaseFacade, public SkillTypeFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "SkillTypes"; }
    std::string className() const override { return "SQLSkillTypeFacade"; }
    SkillTypeModel* findSkillTypeToBeTested(BoxedInteger* studentId) override;
    SkillTypeModel* findBySequenceAndSkillCode(int sequence, BoxedString* skillCode) override;
    RefSet* fetchAllParallelSkillTypesFor(BoxedInteger* skillTypeId) override;

    // Builds the record of a whole SkillTypes row (24 columns by position), or null.
    static SkillTypeModel* build(const SqlRow& row);
    // One record per row that builds, in row order.
    static RefArray* readSkillTypes(SqlStatement& statement);
};
