/*
 * Keeps the StudentDomains rows that tie a student to domains and mark each tie as enabled or not.
 * A new student gets the rows from bootstrapForStudent, after which the domain ids can be fetched
 * by their enabled flag.
 */
#include "data/facades/SQLStudentDomainFacade.h"

#include "data/SQLSchema.h"
#include "data/models/StudentDomainModel.h"

void SQLStudentDomainFacade::fill(StudentDomainModel* record, const SqlRow& row) {
    record->setValues(row.getInt(0), row.getInt(1), row.getInt(2), row.getInt(3));
}

void SQLStudentDomainFacade::bootstrapTable() { runStatements({SQLSchema::kStudentDomains}); }

BaseModel* SQLStudentDomainFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    return readOne<StudentDomainModel>(statement, fill);
}

RefArray* SQLStudentDomainFacade::fetchAllDomainEntityIdsByStudentAndIsEnabled(BoxedInteger* studentId,
                                                                                  int isEnabled) {
    SqlStatement statement =
        getDatabase().prepare("select domainId from StudentDomains where studentId = ? AND isEnabled = ? ");
    statement << intOf(studentId) << isEnabled;
    RefArray* domainIds = RefArray::create();
    // The query selects domainId alone, so it sits at position 0; no match gives an empty array,
    // not null.
    statement.forEachRow([&](const SqlRow& row) { domainIds->append(BoxedInteger::create(row.getInt(0))); });
    return domainIds;
}

void SQLStudentDomainFacade::bootstrapForStudent(BoxedInteger* studentId) {
    // The student id is a constant in the select list, so one row is inserted per domain: 4
    // domains give 4 rows, all enabled.
    SqlStatement statement = getDatabase().prepare(
        "insert into StudentDomains (studentId, domainId, isEnabled) select ?, d.entityId, 1 from Domains d");
    statement << intOf(studentId);
    statement.execute();
}
