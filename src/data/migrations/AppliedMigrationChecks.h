#pragma once
#include <string>
#include <vector>

#include "data/sql/SqlDatabase.h"

// What a learner database shows of the migration steps it has been through,
// read from the database itself: a step whose record of having run was lost
// finds its change there and does nothing.
class AppliedMigrationChecks {
public:
    AppliedMigrationChecks() = delete;

    // Answers `applied`; when true logs that step `step` finds `what` and does nothing.
    static bool reportApplied(bool applied, int step, const char* what);

    static bool hasTable(const SqlDatabase& database, const std::string& table);
    static bool hasColumn(const SqlDatabase& database, const std::string& table, const std::string& column);
    // Step 48: the table Curriculums with rows, and Grade_Skills.curriculumId.
    static bool hasCurricula(const SqlDatabase& database);
    // Steps 59 ("FD") and 60 ("GEOMETRY").
    static bool hasDomain(const SqlDatabase& database, const std::string& code);
    // Step 100: every one of the named scenes.
    static bool hasEveryScene(const SqlDatabase& database, const std::vector<std::string>& names);
    // Step 130 ("TAB_13").
    static bool hasSkill(const SqlDatabase& database, const std::string& code);
};
