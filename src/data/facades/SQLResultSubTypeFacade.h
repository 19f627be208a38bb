#pragma once
#include <string>

#include "data/facades/ResultSubTypeFacade.h"
#include "data/facades/SQLBaseFacade.h"

class ResultSubTypeModel;

// The facade of ResultSubTypes.
class SQLResultSubTypeFacade : public SQLBaseFacade, public ResultSubTypeFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "ResultSubTypes"; }
    std::string className() const override { return "SQLResultSubTypeFacade"; }

    // Reads a ResultSubTypes row by position into the record.
    static void fill(ResultSubTypeModel* record, const SqlRow& row);
};
