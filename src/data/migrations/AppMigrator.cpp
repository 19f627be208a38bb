/*
 * Hands the launch-time migration over to the Java driver through a single static call; the
 * migrator object is created on first use and kept in a function-local static.
 */
#include "data/migrations/AppMigrator.h"

#include "app/JNIHelper.h"

const char* const AppMigrator::kDriverClassPath = "com/tessavon/quazzle2/migration/AppMigratorWrapper";

AppMigrator* AppMigrator::getMigrator() {
    static AppMigrator* migrator = nullptr;
    if (migrator == nullptr) {
        migrator = new AppMigrator();
        migrator->init();
    }
    return migrator;
}

AppMigrator::~AppMigrator() = default;

bool AppMigrator::init() { return true; }

void AppMigrator::migrate() { JNIHelper::invokeVoidMethod("migrate", kDriverClassPath); }
