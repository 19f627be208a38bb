/*
 * Runs single-value queries on the database it is given and hands back column 0 of the result as a
 * plain int.
 */
#include "data/migrations/MigrationValueReaders.h"

#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"

namespace {
int columnZero(const SqlDatabase& database, const char* sql) {
    int value = 0;
    // The handler runs for each row, so the last one wins if several topics share the code.
    database.prepare(sql).forEachRow([&](const SqlRow& row) { value = row.getInt(0); });
    return value;
}
}  // namespace

int MigrationValueReaders::multiplicationTopicId(const SqlDatabase& database) {
    return columnZero(database, "select entityId from Topics where code = 'MUL'");
}

int MigrationValueReaders::highestSkillId(const SqlDatabase& database) {
    return columnZero(database, "select max(entityId) from Skills");
}
