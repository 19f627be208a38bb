/*
 * Creates the Worlds table and reads one world by id or all of them, both through fill.
 */
#include "data/facades/SQLWorldFacade.h"

#include "data/SQLSchema.h"
#include "data/models/WorldModel.h"

void SQLWorldFacade::fill(WorldModel* record, const SqlRow& row) {
    // The positions must follow the column order of Worlds, as nothing here checks column names.
    record->setValues(row.getInt(0), row.getText(1), row.getInt(2));
}

void SQLWorldFacade::bootstrapTable() { runStatements({SQLSchema::kWorlds}); }

BaseModel* SQLWorldFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    return readOne<WorldModel>(statement, fill);
}

RefArray* SQLWorldFacade::fetchAll() {
    SqlStatement statement = getDatabase().prepare(getFindAllQuery());
    return readAll<WorldModel>(statement, fill);
}
