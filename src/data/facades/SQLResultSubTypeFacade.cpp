/*
 * Creates the ResultSubTypes table and looks up one of its rows by entity id, with fill as the row
 * reader passed to readOne.
 */
#include "data/facades/SQLResultSubTypeFacade.h"

#include "data/SQLSchema.h"
#include "data/models/ResultSubTypeModel.h"

void SQLResultSubTypeFacade::fill(ResultSubTypeModel* record, const SqlRow& row) {
    // Columns are taken by position 0 to 4, so their order must match setValues.
    record->setValues(row.getInt(0), row.getText(1), row.getText(2), row.getInt(3), row.getInt(4));
}

void SQLResultSubTypeFacade::bootstrapTable() { runStatements({SQLSchema::kResultSubTypes}); }

BaseModel* SQLResultSubTypeFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    return readOne<ResultSubTypeModel>(statement, fill);
}
