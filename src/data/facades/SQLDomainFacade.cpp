/*
 * Turns Domains rows into DomainModel records by column position, so the indices in fill must
 * follow the column order of the table created from SQLSchema::kDomains.
 */
#include "data/facades/SQLDomainFacade.h"

#include "data/SQLSchema.h"
#include "data/models/DomainModel.h"

void SQLDomainFacade::fill(DomainModel* record, const SqlRow& row) {
    record->setValues(row.getInt(0), row.getText(1), row.getText(2));
}

void SQLDomainFacade::bootstrapTable() { runStatements({SQLSchema::kDomains}); }

BaseModel* SQLDomainFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    return readOne<DomainModel>(statement, fill);
}
