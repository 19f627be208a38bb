#pragma once
#include <string>

#include "data/facades/DomainFacade.h"
#include "data/facades/SQLBaseFacade.h"

class DomainModel;

// The facade of Domains.
class SQLDomainFacade : public SQLBaseFacade, public DomainFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "Domains"; }
    std::string className() const override { return "SQLDomainFacade"; }

    // Reads a Domains row by position into the record.
    static void fill(DomainModel* record, const SqlRow& row);
};
