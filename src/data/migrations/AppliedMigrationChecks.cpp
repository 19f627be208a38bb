/*
 * Tells whether a migration's results are present by querying the learner database instead of a
 * separate record. The checks all end in anyRow, which binds its values to a count query and tests
 * for more than zero, so they change nothing.
 */
#include "data/migrations/AppliedMigrationChecks.h"

#include "app/CLSLOG.h"
#include "data/sql/SqlStatement.h"

namespace {
bool anyRow(const SqlDatabase& database, const std::string& sql, const std::vector<std::string>& values) {
    SqlStatement query = database.prepare(sql);
    for (const std::string& value : values) query << value;
    // A query that yields no value counts as zero, hence as not found.
    return query.readInt().value_or(0) > 0;
}
}  // namespace

bool AppliedMigrationChecks::reportApplied(bool applied, int step, const char* what) {
    if (applied) CLSLOG("Migration to %d: the learner database has %s already; nothing to do", step, what);
    return applied;
}

bool AppliedMigrationChecks::hasTable(const SqlDatabase& database, const std::string& table) {
    return anyRow(database, "select count(*) from sqlite_master where type = 'table' and name = ?", {table});
}

bool AppliedMigrationChecks::hasColumn(const SqlDatabase& database, const std::string& table,
                                       const std::string& column) {
    return anyRow(database, "select count(*) from pragma_table_info(?) where name = ?", {table, column});
}

bool AppliedMigrationChecks::hasCurricula(const SqlDatabase& database) {
    // The order matters: counting the rows of a missing table would fail, so hasTable guards it.
    // An empty Curriculums counts as not applied.
    return hasTable(database, "Curriculums") && anyRow(database, "select count(*) from Curriculums", {}) &&
           hasColumn(database, "Grade_Skills", "curriculumId");
}

bool AppliedMigrationChecks::hasDomain(const SqlDatabase& database, const std::string& code) {
    return anyRow(database, "select count(*) from Domains where code = ?", {code});
}

bool AppliedMigrationChecks::hasEveryScene(const SqlDatabase& database, const std::vector<std::string>& names) {
    // The first missing scene settles the answer; an empty list gives true.
    for (const std::string& name : names) {
        if (!anyRow(database, "select count(*) from Scenes where name = ?", {name})) return false;
    }
    return true;
}

bool AppliedMigrationChecks::hasSkill(const SqlDatabase& database, const std::string& code) {
    return anyRow(database, "select count(*) from Skills where code = ?", {code});
}
