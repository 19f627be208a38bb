#pragma once
#include "data/sql/SqlDatabase.h"

// The bodies of the migration steps that older learner databases go through
// (the curricula and prime steps 48 and 51 live in AppMigrator_Android). Each
// step opens connections of its own; only step 106 uses the store's.
class AppMigrations {
public:
    AppMigrations() = delete;

    // Step 59: domain "FD" with its topics, skills, prompts, skill types and
    // grade skills from a scratch copy of the shipped database, and the
    // learners' domain rows and summaries. Raises on failure (its wrapper
    // reinstalls); the scratch copy is deleted only on success.
    static void migrateFractionAndDecimals();
    // Step 60: domain "GEOMETRY", grade "KG", the skills 62 to 67 and the
    // shipped parallel skill types. A failure reinstalls the shipped database.
    static void migrateGeometryKGAndTablesAndDivisionTill12();
    // Step 70: Users.isWithOffers and the stored e-mail subscription.
    static void migrateEmailSubscriptions();
    // Step 80: every trace of skill type 906.
    static void migrateFractionInvalidSkill();
    // Step 100: the story videos and world ends, all or nothing.
    static void migrateVideoScenes();
    // Step 102: duplicate scenes and missing learner scenes, all or nothing.
    static void fixVideoMigrations();
    // Step 106: the parent's e-mail and every learner into the configuration
    // store, the logged-in learner last (so it is the active one). Raises.
    static void addExistingUserAndStudentInGlobalDB();
    // Step 130: times tables 13 to 20, once per installation (settings flag).
    static void migrateTablesTill20();

    // Skill `skillId` "TAB_<table>" of `topicId`, its grade skills (G3 to G5 in
    // CORE and CBSE), its two multiplication skill types and the learners'
    // summaries for them, enabled where the learner's grade has the skill.
    static void addGradeSkillFor(const SqlDatabase& database, int skillId, int topicId, int table, int sequence);
    // The parallel pairs of `table`'s skill types with its neighbours; `last`
    // leaves out the pair with the next table.
    static void addParallelSkills(const SqlDatabase& database, int table, bool last);

    // Steps that no migration calls: forget the chosen language, drop the
    // downloaded locale assets, forget a launching sibling app's details.
    static void resetCurrentLanguage();
    static void handleAssetUpgrade();
    static void deleteSourceAppDetails();

    static const char* const kTablesTill20Flag;  // SettingsStore bool "migrateTablesTill20"
};
