#pragma once
#include <string>

#include "data/facades/WorldFacade.h"
#include "data/facades/SQLBaseFacade.h"

class WorldModel;

// The facade of Worlds.
class SQLWorldFacade : public SQLBaseFacade, public WorldFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "Worlds"; }
    std::string className() const override { return "SQLWorldFacade"; }
    RefArray* fetchAll() override;

    // Reads a Worlds row by position into the record.
    static void fill(WorldModel* record, const SqlRow& row);
};
