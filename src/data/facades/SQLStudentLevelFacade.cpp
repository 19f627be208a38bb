/*
 * Stores learners' levels in StudentLevels. The row inserted for a new learner is what the lookups
 * by learner id and the level increment work on later, so it has to be created first.
 */
#include "data/facades/SQLStudentLevelFacade.h"

#include "data/SQLSchema.h"
#include "data/models/StudentLevelModel.h"

// Columns are taken by position, so the order selected must match the argument order of setValues.
void SQLStudentLevelFacade::fill(StudentLevelModel* record, const SqlRow& row) {
    record->setValues(row.getInt(0), row.getInt(1), row.getInt(2), row.getInt(3), row.getInt(4));
}

void SQLStudentLevelFacade::bootstrapTable() { runStatements({SQLSchema::kStudentLevels}); }

BaseModel* SQLStudentLevelFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    return readOne<StudentLevelModel>(statement, fill);
}

StudentLevelModel* SQLStudentLevelFacade::findByStudentId(BoxedInteger* studentId) {
    SqlStatement statement = getDatabase().prepare(getFindByPredicateQuery("studentId = ?"));
    statement << intOf(studentId);
    return readOneOrEmpty<StudentLevelModel>(statement, fill);
}

StudentLevelModel* SQLStudentLevelFacade::getLevelFor(BoxedInteger* studentId) {
    return static_cast<StudentLevelFacade*>(this)->findByStudentId(studentId);
}

void SQLStudentLevelFacade::incrementStudentLevel(BoxedInteger* studentId) {
    // The addition runs inside the database, with no record read first: level 3 becomes 4 and both
    // point columns stay as they were. Without a row for the learner nothing changes.
    SqlStatement statement =
        getDatabase().prepare("update StudentLevels set currentLevel = currentLevel + 1 where studentId = ?");
    statement << intOf(studentId);
    statement.execute();
}

void SQLStudentLevelFacade::bootstrapForStudent(BoxedInteger* studentId) {
    // A learner starts at level 1, not 0, with no points.
    SqlStatement statement = getDatabase().prepare(
        "insert into StudentLevels (studentId, currentLevel, pointsInCurrentLevel, totalPoints) values (?, 1, 0, 0) ");
    statement << intOf(studentId);
    statement.execute();
}
