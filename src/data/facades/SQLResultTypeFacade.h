#pragma once
#include <string>

#include "data/facades/ResultTypeFacade.h"
#include "data/facades/SQLBaseFacade.h"

class ResultTypeModel;

// The facade of ResultTypes.
class SQLResultTypeFacade : public SQLBaseFacade, public ResultTypeFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "ResultTypes"; }
    std::string className() const override { return "SQLResultTypeFacade"; }

    // Reads a ResultTypes row by position into the record.
    static void fill(ResultTypeModel* record, const SqlRow& row);
};
