/*
 * Creates the ResultTypes table and fetches a single row by entity id, which fill copies into a
 * ResultTypeModel.
 */
#include "data/facades/SQLResultTypeFacade.h"

#include "data/SQLSchema.h"
#include "data/models/ResultTypeModel.h"

void SQLResultTypeFacade::fill(ResultTypeModel* record, const SqlRow& row) {
    // Relies on column order: an integer first, then two texts.
    record->setValues(row.getInt(0), row.getText(1), row.getText(2));
}

void SQLResultTypeFacade::bootstrapTable() { runStatements({SQLSchema::kResultTypes}); }

BaseModel* SQLResultTypeFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    return readOne<ResultTypeModel>(statement, fill);
}
