/*
 * Receives the Java driver's calls, one per migration step, and runs each step to its end before
 * returning. An entry point passes two log lines and a lambda to runStep, which fetches the shared
 * AppMigrator_Android, logs, runs the lambda inside handlers for every C++ exception and logs
 * again. Steps 48, 51, 59, 102, 106 and 130 go through the migrator's wrappers, which deal with
 * failures first; 60, 70, 80 and 100 call AppMigrations directly and ignore the migrator. The
 * entry points return void, and which step runs when is up to the caller.
 */
#include "data/migrations/AppMigratorWrapperEntryPoints.h"

#include <exception>
#include <functional>

#include "app/CLSLOG.h"
#include "data/migrations/AppMigrations.h"
#include "data/migrations/AppMigrator_Android.h"
#include "engine/AndroidLog.h"

namespace {

const char* const kTag = "AppMigrator_Android";

// Start line, step, end line. A failure the step did not handle (a reinstall
// that could not open the shipped database) must not cross into Java.
void runStep(const char* startLine, const char* endLine, const std::function<void(AppMigrator_Android*)>& step) {
    AppMigrator_Android* migrator = AppMigrator_Android::sharedInstance();
    // The text is an argument to "%s" and not the format itself, so a percent sign in a line would
    // be printed as it stands.
    AndroidLog::print(AndroidLog::ERROR, kTag, "%s", startLine);
    try {
        step(migrator);
    } catch (const std::exception& error) {
        // The exception ends here: the driver sees the same normal return as after a step that
        // succeeded.
        CLSLOG("Migration step left unfinished: %s", error.what());
    } catch (...) {
        CLSLOG("Migration step left unfinished");
    }
    // Reached after a failure as well, so the end line does not show that the step did its work. A
    // failure shows up as its own log line between the start and the end.
    AndroidLog::print(AndroidLog::ERROR, kTag, "%s", endLine);
}

}  // namespace

extern "C" {

// The migrator's wrapper answers a failure with a reinstall, so only an exception from the
// reinstall itself gets as far as runStep. Steps 51 and 59 work the same way.
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo48(JNIEnv*, jclass) {
    runStep("#################Start migrating to 48######################",
            "#################END - Migrating to 48######################",
            [](AppMigrator_Android* migrator) { migrator->migrateTo48(); });
}

JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo51(JNIEnv*, jclass) {
    runStep("#################Start migrating to 51######################",
            "#################END - Migrating to 51######################",
            [](AppMigrator_Android* migrator) { migrator->migrateTo51(); });
}

JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo59(JNIEnv*, jclass) {
    runStep("#################Start migrating to 59######################",
            "#################END - Migrating to 59######################",
            [](AppMigrator_Android* migrator) { migrator->migrateTo59(); });
}

// No wrapper stands between this step and runStep: an exception that leaves the AppMigrations
// function is logged as unfinished and nothing more is done about it here. The same holds for 70,
// 80 and 100.
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo60(JNIEnv*, jclass) {
    runStep("#################Start migrating to 60######################",
            "#################END - Migrating to 60######################",
            [](AppMigrator_Android*) { AppMigrations::migrateGeometryKGAndTablesAndDivisionTill12(); });
}

JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo70(JNIEnv*, jclass) {
    runStep("#################Start migrating to 70######################",
            "#################END - Migrating to 70######################",
            [](AppMigrator_Android*) { AppMigrations::migrateEmailSubscriptions(); });
}

JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo80(JNIEnv*, jclass) {
    runStep("#################Start migrating to 80######################",
            "#################END - Migrating to 80######################",
            [](AppMigrator_Android*) { AppMigrations::migrateFractionInvalidSkill(); });
}

JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo100(JNIEnv*, jclass) {
    runStep("#################Start migrating to 100", "#################END - Migrating to 100",
            [](AppMigrator_Android*) { AppMigrations::migrateVideoScenes(); });
}

// The wrapper catches std::exception itself, so runStep's handlers see only other thrown types.
// Steps 106 and 130 share this arrangement.
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo102(JNIEnv*, jclass) {
    runStep("#################Start migrating to 102", "#################END - Migrating to 102",
            [](AppMigrator_Android* migrator) { migrator->fixVideoMigrations(); });
}

JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo106(JNIEnv*, jclass) {
    runStep("#################Start migrating to 106", "#################END - Migrating to 106",
            [](AppMigrator_Android* migrator) { migrator->addExistingUserAndStudentInGlobalDB(); });
}

JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo130(JNIEnv*, jclass) {
    runStep("#################Start migrating to 130", "#################END - Migrating to 130",
            [](AppMigrator_Android* migrator) { migrator->migrateTablesTill20(); });
}

}  // extern "C"
