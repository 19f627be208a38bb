#pragma once

// The steps that the Java driver's entry points run through a wrapper of
// their own. Steps 48, 51 and 59 put the shipped database in place when their
// work fails (keeping the failed file beside it); the wrappers of 102, 106 and
// 130 swallow a failure of the standard exception type after logging it.
class AppMigrator_Android {
public:
    static AppMigrator_Android* sharedInstance();

    // Curricula: Curriculums from the shipped copy, Grade_Skills.curriculumId.
    void migrateTo48();
    // Prime skill types get the discriminator "SkillTypePrimeModel".
    void migrateTo51();
    // AppMigrations::migrateFractionAndDecimals.
    void migrateTo59();
    void fixVideoMigrations();
    void addExistingUserAndStudentInGlobalDB();
    void migrateTablesTill20();

private:
    AppMigrator_Android() = default;
    char state_ = 0;
};
