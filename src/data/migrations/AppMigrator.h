#pragma once
#include "engine/RefCounted.h"

// Starts the database migrations at launch. The Java side's driver decides
// which steps an installed database needs and calls their native entry points
// back (AppMigratorWrapperEntryPoints.h).
class AppMigrator : public RefCounted {
public:
    // The one migrator, created on first use.
    static AppMigrator* getMigrator();

    ~AppMigrator() override;
    virtual bool init();
    // Static "migrate" "()V" of "com/tessavon/quazzle2/migration/AppMigratorWrapper";
    // a missing driver is logged by JNIHelper and nothing else happens.
    virtual void migrate();

    AppMigrator() = default;

    static const char* const kDriverClassPath;
};
