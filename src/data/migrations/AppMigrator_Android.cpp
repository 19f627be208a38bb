/*
 * Does the work of steps 48 and 51 on the learner database and puts a failure rule around six
 * steps in all. Each public step passes a work function to one of two templates:
 * reinstallingOnFailure puts the shipped database in place after any exception, swallowingFailure
 * logs a std::exception and returns. The connections of steps 48 and 51 are locals of their work
 * functions, so they are destroyed, even by unwinding, before a reinstall begins.
 */
#include "data/migrations/AppMigrator_Android.h"

#include <exception>
#include <string>

#include "app/CLSLOG.h"
#include "data/SQLSchema.h"
#include "data/migrations/AppMigrations.h"
#include "data/migrations/AppliedMigrationChecks.h"
#include "data/migrations/MigrationFiles.h"
#include "data/sql/SqlException.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"

namespace {

void migrateTo48Work() {
    SqlDatabase learner = SqlDatabase::open(MigrationFiles::learnerDatabasePath());
    // Leaves before the scratch copy is written. Past this point a second run would try to insert
    // the grade skills of curriculum 2 once more.
    if (AppliedMigrationChecks::reportApplied(AppliedMigrationChecks::hasCurricula(learner), 48, "its curricula")) return;
    const std::string scratchPath = MigrationFiles::writeScratchCopy(MigrationFiles::kScratchCurricula);
    SqlDatabase scratch = SqlDatabase::open(scratchPath);

    // Has to come before the next prepare: SQLite resolves table names when it compiles a
    // statement.
    learner.execute(SQLSchema::kCurriculums);
    SqlStatement insertCurriculum = learner.prepare("insert into Curriculums (entityId, name, code) values (?, ?, ?)");
    scratch.prepare("select entityId, name, code from Curriculums order by entityId").forEachRow([&](const SqlRow& row) {
        insertCurriculum << row.getInt(0) << row.getText(1) << row.getText(2);
        insertCurriculum.execute();
    });

    // SQLite refuses to add a column that exists already, and the step must go on in that case.
    // Any other SqlException is passed over here too, but if the column is really absent the
    // update below raises.
    try {
        learner.execute("ALTER TABLE Grade_Skills ADD COLUMN curriculumId integer;");
    } catch (const SqlException& error) {
        CLSLOG("Grade_Skills keeps its curriculumId column: %s", error.what());
    }
    // Must run before the inserts below: it has no where clause and would also turn the newly
    // copied rows of curriculum 2 into curriculum 1.
    learner.execute("update Grade_Skills set curriculumId = 1");

    SqlStatement insertGradeSkill =
        learner.prepare("insert into Grade_Skills (gradeId, skillId, curriculumId) values (?, ?, ?)");
    // The source entityId only sets the order and is not copied, so it cannot collide with an id
    // in the learner database.
    SqlStatement secondCurriculum =
        scratch.prepare("select gradeId, skillId, curriculumId from Grade_Skills where curriculumId = ? order by entityId");
    secondCurriculum << 2;
    secondCurriculum.forEachRow([&](const SqlRow& row) {
        insertGradeSkill << row.getInt(0) << row.getInt(1) << row.getInt(2);
        insertGradeSkill.execute();
    });
}

void migrateTo51Work() {
    SqlDatabase learner = SqlDatabase::open(MigrationFiles::learnerDatabasePath());
    // Finds the skill by code, not by id. If no skill has the code, no row changes and the step
    // still succeeds; running it again writes the same value, so it needs no check for having been
    // applied.
    SqlStatement update = learner.prepare(
        "update SkillTypes set discriminator = ? where skillId in (select entityId from Skills where code = ?)");
    update << "SkillTypePrimeModel" << "PRIM_100";
    update.execute();
}

// The failure rule of the curriculum steps: any failure puts the shipped
// database in place (the failed one is kept beside it).
template <class Work>
void reinstallingOnFailure(int step, Work&& work) {
    try {
        work();
        return;
    } catch (const std::exception& error) {
        CLSLOG("Migration to %d failed: %s", step, error.what());
    } catch (...) {
        CLSLOG("Migration to %d failed", step);
    }
    // Success returned inside the try, so this runs only after a handler. It stands outside the
    // try, which lets an exception of the reinstall reach the caller.
    MigrationFiles::reinstallKeepingCopy(step);
}

// The wrappers of the later steps: a failure is logged and the step ends.
template <class Work>
void swallowingFailure(const char* step, Work&& work) {
    try {
        work();
    } catch (const std::exception& error) {
        // Other thrown types are not caught here and pass on to the caller.
        CLSLOG("%s failed: %s", step, error.what());
    }
}

}  // namespace

AppMigrator_Android* AppMigrator_Android::sharedInstance() {
    static AppMigrator_Android* instance = nullptr;
    if (instance == nullptr) instance = new AppMigrator_Android();
    return instance;
}

void AppMigrator_Android::migrateTo48() { reinstallingOnFailure(48, migrateTo48Work); }

void AppMigrator_Android::migrateTo51() { reinstallingOnFailure(51, migrateTo51Work); }

void AppMigrator_Android::migrateTo59() { reinstallingOnFailure(59, AppMigrations::migrateFractionAndDecimals); }

void AppMigrator_Android::fixVideoMigrations() {
    swallowingFailure("fixVideoMigrations", AppMigrations::fixVideoMigrations);
}

void AppMigrator_Android::addExistingUserAndStudentInGlobalDB() {
    swallowingFailure("addExistingUserAndStudentInGlobalDB", AppMigrations::addExistingUserAndStudentInGlobalDB);
}

void AppMigrator_Android::migrateTablesTill20() {
    swallowingFailure("migrateTablesTill20", AppMigrations::migrateTablesTill20);
}
