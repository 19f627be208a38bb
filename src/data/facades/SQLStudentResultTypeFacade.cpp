/*
 * Keeps an on/off switch per learner and result type. A new learner gets a row for each known
 * result type with just the EQ ones on; later the switches are listed, flipped one at a time with
 * a notification, or reduced to the ids in force.
 */
#include "data/facades/SQLStudentResultTypeFacade.h"

#include "app/SharedStringConstants.h"
#include "data/SQLSchema.h"
#include "data/sql/SqlTransaction.h"
#include "engine/NotificationHub.h"
#include "data/models/StudentResultTypeModel.h"

void SQLStudentResultTypeFacade::fill(StudentResultTypeModel* record, const SqlRow& row) {
    record->setValues(row.getInt(0), row.getInt(1), row.getInt(2), row.getInt(3), row.getText(4));
}

void SQLStudentResultTypeFacade::bootstrapTable() { runStatements({SQLSchema::kStudentResultTypes}); }

BaseModel* SQLStudentResultTypeFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    return readOne<StudentResultTypeModel>(statement, fill);
}

void SQLStudentResultTypeFacade::updateIsEnabledForIsEnabled(BoxedInteger* entityId, bool isEnabled) {
    SqlDatabase database = getDatabase();
    SqlTransaction transaction(database);
    SqlStatement statement = database.prepare("update " + getSQLObjectSubclass() +
                                              " set isEnabled = ? where entityId = ?");
    statement << (isEnabled ? 1 : 0) << intOf(entityId);
    statement.execute();
    transaction.commit();
    // Posted after the commit, so an observer that reads the table again finds the new value.
    NotificationHub::getInstance()->post(SharedStringConstants::kNotificationStudentResultTypeUpdated->text(),
                                         entityId);
}

RefArray* SQLStudentResultTypeFacade::findByStudentId(BoxedInteger* studentId) {
    SqlStatement statement = getDatabase().prepare(getFindByPredicateQuery("studentId = ?"));
    statement << intOf(studentId);
    RefArray* records = readAll<StudentResultTypeModel>(statement, fill);
    // The query is given no order of its own, so the rows are sorted here by result type id,
    // ascending, to keep the list stable.
    records->sort([](RefCounted* a, RefCounted* b) {
        return intOf(static_cast<StudentResultTypeModel*>(a)->getResultTypeEntityId()) <
               intOf(static_cast<StudentResultTypeModel*>(b)->getResultTypeEntityId());
    });
    return records;
}

// Returns boxed result type ids, not records. With switches 0, 1, 0 the list holds one id; with 0,
// 0, 0 it holds all three. It is empty only when the learner has no rows at all.
RefArray* SQLStudentResultTypeFacade::getEnabledResultTypesFor(BoxedInteger* studentId) {
    SqlDatabase database = getDatabase();
    RefArray* ids = RefArray::create();
    auto append = [&](const SqlRow& row) { ids->append(BoxedInteger::create(row.getInt(0))); };
    SqlStatement enabled = database.prepare(
        "select srt.resultTypeId from StudentResultTypes srt where srt.studentId = ? AND srt.isEnabled = ? ");
    enabled << intOf(studentId) << 1;
    enabled.forEachRow(append);
    if (ids->empty()) {
        // Nothing switched on counts as everything switched on.
        SqlStatement all =
            database.prepare("select srt.resultTypeId from StudentResultTypes srt where srt.studentId = ? ");
        all << intOf(studentId);
        all.forEachRow(append);
    }
    return ids;
}

void SQLStudentResultTypeFacade::bootstrapForStudent(BoxedInteger* studentId) {
    SqlDatabase database = getDatabase();
    // Copies the result types that exist at this moment, so ResultTypes must be filled before a
    // learner is created.
    SqlStatement insert = database.prepare(
        "insert into StudentResultTypes (studentId, resultTypeId, isEnabled) select ?, r.entityId, 0 from ResultTypes r");
    insert << intOf(studentId);
    insert.execute();
    // Has to follow the insert, as it switches on rows that the insert has just made. If no result
    // type had this code, all would stay off, which getEnabledResultTypesFor reads as all on.
    SqlStatement enable = database.prepare(
        "update StudentResultTypes set isEnabled = 1 where studentId = ? AND resultTypeId in (select rt.entityId "
        "from ResultTypes rt where rt.code = ?)");
    enable << intOf(studentId) << std::string("EQ");
    enable.execute();
}
