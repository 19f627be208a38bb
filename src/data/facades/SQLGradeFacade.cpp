/*
 * Reads Grades rows into GradeModel records, by entity id or by grade code. Both lookups prepare a
 * query from a base-class builder, bind one value and let readOne turn the result into a record
 * through fill.
 */
#include "data/facades/SQLGradeFacade.h"

#include "data/SQLSchema.h"
#include "data/models/GradeModel.h"

void SQLGradeFacade::fill(GradeModel* record, const SqlRow& row) {
    // Positions follow the column order of the query's rows, so a reordered Grades table needs a
    // matching change here.
    record->setValues(row.getInt(0), row.getText(1), row.getText(2));
}

void SQLGradeFacade::bootstrapTable() { runStatements({SQLSchema::kGrades}); }

BaseModel* SQLGradeFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    return readOne<GradeModel>(statement, fill);
}

GradeModel* SQLGradeFacade::findByGradeCode(BoxedString* code) {
    SqlStatement statement = getDatabase().prepare(getFindByPredicateQuery("code = ?"));
    statement << (code ? code->text() : std::string());
    return readOne<GradeModel>(statement, fill);
}
