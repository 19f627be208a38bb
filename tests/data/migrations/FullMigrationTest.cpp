// A device that last ran a release from before step 48 updates to this one:
// the launch's "migrate" takes its database through every step.
#include <filesystem>
#include <map>

#include "MigrationFixture.h"
#include "data/SQLDataStore.h"
#include "data/SQLSchema.h"
#include "data/migrations/AppMigrator.h"
#include "data/migrations/AppMigratorWrapperEntryPoints.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"
#include "engine/AndroidLog.h"
#include "engine/FileAccess.h"
#include "engine/SettingsStore.h"
#include "platform/DesktopJavaSide.h"
#include "platform/DesktopPreferenceFile.h"

namespace {

const char* const kSubscription =
    R"({"subscriptions":[{"email":"Parent.Mail@Example.COM","offer":1,"isSynced":1,"isVerified":1}]})";

const std::vector<std::string> kStepLines = {
    "#################Start migrating to 48######################",
    "#################END - Migrating to 48######################",
    "#################Start migrating to 51######################",
    "#################END - Migrating to 51######################",
    "#################Start migrating to 59######################",
    "#################END - Migrating to 59######################",
    "#################Start migrating to 60######################",
    "#################END - Migrating to 60######################",
    "#################Start migrating to 70######################",
    "#################END - Migrating to 70######################",
    "#################Start migrating to 80######################",
    "#################END - Migrating to 80######################",
    "#################Start migrating to 100",
    "#################END - Migrating to 100",
    "#################Start migrating to 102",
    "#################END - Migrating to 102",
    "#################Start migrating to 106",
    "#################END - Migrating to 106",
    "#################Start migrating to 130",
    "#################END - Migrating to 130",
};

// The learners' progress as the old release left it; rows that the
// migrations remove on purpose (skill type 906, the misnamed capture scene)
// are left out. Every row must come through unchanged.
const std::vector<std::string> kProgressQueries = {
    "select * from Students order by entityId",
    "select * from StudentLevels order by entityId",
    "select * from StudentWorlds order by entityId",
    "select * from StudentResultTypes order by entityId",
    "select * from StudentDomains where entityId <= 4 order by entityId",
    "select * from StudentSkillSummaries where skillTypeId <> 906 and entityId <= 72 order by entityId",
    "select * from GamePlays order by entityId",
    "select * from GamePlaySkills where skillTypeId <> 906 order by entityId",
    "select * from GamePlayEquations where skillTypeId <> 906 order by entityId",
    "select * from GameLogs where gamePlaySkillId not in (2, 7) order by entityId",
    "select * from StudentScenes where sceneId <> 1 and entityId <= 60 order by entityId",
};

class FullMigration : public MigrationFixture {
protected:
    void SetUp() override {
        MigrationFixture::SetUp();
        installLearnerDatabase();
        SettingsStore::getInstance()->setStringForKey("EmailSubscriptions", kSubscription);
        logIn(1, "Mia");  // the first learner, so "the last one wins" would show
    }

    std::map<std::string, std::vector<std::string>> progress() const {
        std::map<std::string, std::vector<std::string>> snapshot;
        for (const std::string& query : kProgressQueries) snapshot[query] = rows(query);
        return snapshot;
    }

    // Each table of the schema, as "name type" per column in order.
    std::map<std::string, std::vector<std::string>> schemaOf(const SqlDatabase& database) const {
        std::map<std::string, std::vector<std::string>> tables;
        database.prepare("select name from sqlite_master where type = 'table' and name <> 'sqlite_sequence'")
            .forEachRow([&](const SqlRow& row) { tables[row.getText(0)] = columnsOf(database, row.getText(0)); });
        return tables;
    }
};

TEST_F(FullMigration, OldDatabaseReachesTheCurrentSchemaAndContentWithBothLearnersProgressIntact) {
    ASSERT_EQ(count("select count(*) from Students"), 2);
    const auto before = progress();

    AppMigrator::getMigrator()->migrate();
    drain();

    // Every step ran, in ascending order, between its exact lines.
    EXPECT_EQ(migratorLines(), kStepLines);

    // The same tables with the same columns at the same places as a database
    // made today.
    const std::string freshPath = dataFolder() + "../fresh-schema.sqlite";
    SqlDatabase fresh = SqlDatabase::open(freshPath);
    for (const char* create : SQLSchema::kAll) fresh.execute(create);
    EXPECT_EQ(schemaOf(learnerDatabase()), schemaOf(fresh));

    for (const auto& [query, expected] : before) EXPECT_EQ(rows(query), expected) << query;

    EXPECT_EQ(rows("select entityId || ' ' || code from Domains order by entityId"),
              (std::vector<std::string>{"1 NBT", "2 OA", "3 FD", "4 GEOMETRY"}));
    EXPECT_EQ(rows("select studentId || ' ' || d.code || ' ' || isEnabled from StudentDomains sd join Domains d on "
                   "sd.domainId = d.entityId where d.code in ('FD', 'GEOMETRY') order by studentId, d.entityId"),
              (std::vector<std::string>{"1 FD 1", "1 GEOMETRY 1", "2 FD 1", "2 GEOMETRY 1"}));
    EXPECT_EQ(text("select code || ' ' || name from Grades where entityId = 6"), "KG KG");
    EXPECT_EQ(rows("select distinct st.discriminator from SkillTypes st join Skills s on st.skillId = s.entityId "
                   "where s.code = 'PRIM_100'"),
              (std::vector<std::string>{"SkillTypePrimeModel"}));
    EXPECT_EQ(rows("select s.code, gs.curriculumId from Grade_Skills gs join Grades g on gs.gradeId = g.entityId "
                   "join Skills s on gs.skillId = s.entityId where g.code = 'KG' and gs.curriculumId = 1 order by "
                   "gs.entityId")
                  .size(),
              6u);

    // No trace of skill type 906.
    for (const char* query : {
             "select count(*) from SkillTypes where entityId = 906",
             "select count(*) from StudentSkillSummaries where skillTypeId = 906",
             "select count(*) from GamePlaySkills where skillTypeId = 906",
             "select count(*) from GamePlayEquations where skillTypeId = 906",
             "select count(*) from GameLogs where gamePlaySkillId in (2, 7)",
             "select count(*) from ParallelSkillTypes where 906 in (myParallelSkillTypeId, otherParallelSkillTypeId)",
         }) {
        EXPECT_EQ(count(query), 0) << query;
    }

    // The story videos, each once, with one row for each learner.
    EXPECT_EQ(count("select count(*) from Scenes where name = 'ZavuvuCaptureScene'"), 0);
    for (const char* scene :
         {"ZavoCaptureScene", "MonsterWorldEndScene", "MagicWorldEndScene", "FireWorldEndScene", "LightWorldEndScene"}) {
        EXPECT_EQ(count(std::string("select count(*) from Scenes where name = '") + scene + "'"), 1) << scene;
        EXPECT_EQ(rows(std::string("select ss.studentId || ' ' || ss.status || ' ' || ss.isCurrent from StudentScenes "
                                   "ss join Scenes s on ss.sceneId = s.entityId where s.name = '") +
                       scene + "' order by ss.studentId"),
                  (std::vector<std::string>{"1 NOT_STARTED 0", "2 NOT_STARTED 0"}))
            << scene;
    }
    EXPECT_EQ(count("select count(*) from (select name from Scenes group by name having count(*) > 1)"), 0);

    // Times tables 13 to 20: eight skills, two skill types each, summaries
    // for both learners (Mia in G3 has them enabled, Leo in G1 not).
    EXPECT_EQ(rows("select code from Skills where entityId > 67 order by entityId"),
              (std::vector<std::string>{"TAB_13", "TAB_14", "TAB_15", "TAB_16", "TAB_17", "TAB_18", "TAB_19", "TAB_20"}));
    EXPECT_EQ(count("select count(*) from SkillTypes st join Skills s on st.skillId = s.entityId where s.code like "
                    "'TAB__%' and s.entityId > 67 and st.discriminator = 'SkillTypeMultiplicationModel' and "
                    "st.correctMultiplier = 0 + substr(s.code, 5)"),
              16);
    EXPECT_EQ(rows("select studentId || ' ' || sum(isEnabled) || ' of ' || count(*) from StudentSkillSummaries ss "
                   "join SkillTypes st on ss.skillTypeId = st.entityId where st.skillId > 67 group by studentId"),
              (std::vector<std::string>{"1 16 of 16", "2 0 of 16"}));
    // The pairs that involve table 12 need skill types of TAB_12 with minNum1
    // 2 and 6, which the shipped content does not have; every other pair is there.
    std::vector<std::string> pairs;
    for (int table = 13; table <= 20; ++table) {
        const auto t = [](int n) { return std::to_string(n); };
        if (table > 13) pairs.push_back(t(table) + " 2 " + t(table - 1));
        if (table < 20) pairs.push_back(t(table) + " 2 " + t(table + 1));
        if (table > 13) pairs.push_back(t(table) + " 6 " + t(table - 1));
    }
    EXPECT_EQ(rows("select my.correctMultiplier || ' ' || my.minNum1 || ' ' || other.correctMultiplier from "
                   "ParallelSkillTypes p join SkillTypes my on p.myParallelSkillTypeId = my.entityId join SkillTypes "
                   "other on p.otherParallelSkillTypeId = other.entityId where my.skillId > 67 or other.skillId > 67 "
                   "order by p.entityId"),
              pairs);
    EXPECT_EQ(count("select count(*) from ParallelSkillTypes where myParallelSkillTypeId is null or "
                    "otherParallelSkillTypeId is null"),
              0);

    // Grade skills came from three steps and overlap: none is there twice.
    EXPECT_EQ(count("select count(*) from (select 1 from Grade_Skills group by gradeId, skillId, curriculumId having "
                    "count(*) > 1)"),
              0);

    // The configuration store knows both learners; the logged-in one is active.
    EXPECT_EQ(configuredLearners(), (std::vector<std::string>{"Mia G3 3 active", "Leo G1 1 inactive"}));
    EXPECT_EQ(configuredEmail(), "parent.mail@example.com");

    // Step 48's scratch copy stays; 59's and 60's are gone; nothing failed.
    EXPECT_EQ(filesInDataFolder("tessavon-db-migration"), (std::vector<std::string>{"tessavon-db-migration.sqlite"}));
    EXPECT_TRUE(filesInDataFolder("tessavon-db-failed").empty());
}

TEST_F(FullMigration, NothingRunsTwice) {
    AppMigrator::getMigrator()->migrate();
    drain();
    const std::vector<std::string> contentCounts = {
        "select count(*) from Skills",          "select count(*) from SkillTypes",
        "select count(*) from Grade_Skills",    "select count(*) from ParallelSkillTypes",
        "select count(*) from StudentSkillSummaries", "select count(*) from Scenes",
        "select count(*) from StudentScenes",
    };
    std::vector<int> after;
    for (const std::string& query : contentCounts) after.push_back(count(query));
    AndroidLog::clear();

    // The next launch: the driver has every step on record.
    AppMigrator::getMigrator()->migrate();
    EXPECT_TRUE(migratorLines().empty());

    // Step 130 called again anyway: its settings flag stops it.
    Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo130(nullptr, nullptr);
    EXPECT_EQ(migratorLines(), (std::vector<std::string>{"#################Start migrating to 130",
                                                         "#################END - Migrating to 130"}));
    for (std::size_t i = 0; i < contentCounts.size(); ++i) EXPECT_EQ(count(contentCounts[i]), after[i]) << contentCounts[i];
}

// The Java side's record of the steps lost (a truncated, emptied or garbled
// store file): every step runs again on the migrated database, finds its
// change and leaves everything as it was.
TEST_F(FullMigration, ALostRecordOfTheStepsChangesNothing) {
    AppMigrator::getMigrator()->migrate();
    drain();
    const auto progressBefore = progress();
    const auto schemaBefore = schemaOf(learnerDatabase());
    std::map<std::string, std::vector<std::string>> contentBefore;
    for (const char* table : {"Curriculums", "Domains", "Grades", "Topics", "Skills", "SkillTypes", "Grade_Skills",
                              "ParallelSkillTypes", "TopicResultSubTypes", "Scenes", "StudentScenes",
                              "StudentSkillSummaries", "StudentDomains", "Users"}) {
        contentBefore[table] = rows(std::string("select * from ") + table + " order by 1");
    }
    // The device-wide list: the local one went with the damaged file and is
    // copied back from it at launch.
    auto deviceWideLearners = [] {
        std::string list;
        DesktopPreferenceFile(DesktopJavaSide::instance().globalStorePath()).get("com.tessavon.students", list);
        return list;
    };
    const std::string learnersBefore = deviceWideLearners();
    ASSERT_NE(learnersBefore.find("\"name\":\"Mia\""), std::string::npos) << learnersBefore;

    ASSERT_TRUE(FileAccess::getInstance()->writeStringToFile(DesktopJavaSide::instance().localStorePath(),
                                                             std::string("\x93\x01garbled\\q\n", 12)));
    AndroidLog::clear();
    AppMigrator::getMigrator()->migrate();
    drain();

    EXPECT_EQ(migratorLines().size(), 20u) << "every step ran again";
    EXPECT_TRUE(filesInDataFolder("tessavon-db-failed").empty());
    EXPECT_EQ(progress(), progressBefore);
    EXPECT_EQ(schemaOf(learnerDatabase()), schemaBefore);
    for (const auto& [table, before] : contentBefore) EXPECT_EQ(rows("select * from " + table + " order by 1"), before) << table;
    EXPECT_EQ(deviceWideLearners(), learnersBefore);
    int warnings = 0;
    for (const auto& line : AndroidLog::lines()) {
        warnings += line.text.find("is not an escaped key=value line") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1) << "the damaged line is reported once";
    EXPECT_EQ(FileAccess::getInstance()->getStringFromFile(DesktopJavaSide::instance().localStorePath()).find("garbled"),
              std::string::npos)
        << "and not written back";
}

TEST_F(FullMigration, AFailingStepKeepsTheOldDatabaseAndTheAppStartsOnTheShippedOne) {
    // An old database damaged so that step 48 cannot set the curricula.
    learnerDatabase().execute("drop table Grade_Skills");

    AppMigrator::getMigrator()->migrate();
    drain();

    const std::vector<std::string> kept = filesInDataFolder("tessavon-db-failed-48-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(clsLogged("Migration step 48 failed: the learner database is kept as " + dataFolder() + kept[0]));
    SqlDatabase copy = SqlDatabase::open(dataFolder() + kept[0]);
    EXPECT_EQ(copy.prepare("select group_concat(login) from Students").readText(), "Mia,Leo");
    EXPECT_EQ(copy.prepare("select sum(totalCandies) from Students").readInt(), 1325);

    // The rest found the shipped database and had nothing to do.
    EXPECT_EQ(migratorLines(), (std::vector<std::string>{kStepLines[0], kStepLines[1]}));
    EXPECT_EQ(filesInDataFolder("tessavon-db-failed").size(), 1u);
    DesktopPreferenceFile record(DesktopJavaSide::instance().localStorePath());
    std::string value;
    EXPECT_TRUE(record.get(std::string(DesktopJavaSide::kMigrationStepKeyPrefix) + "130", value));

    // The launch opens what is there: the shipped curriculum, no learners.
    SQLDataStore::bootstrapPersistantStoreIfRequired(false);
    EXPECT_EQ(count("select count(*) from Students"), 0);
    EXPECT_EQ(count("select count(*) from Curriculums"), 2);
    EXPECT_EQ(count("select count(*) from Grade_Skills"),
              SqlDatabase::open(std::string(Q2_ASSETS_DIR) + "/Assets/db/tessavon-db.sqlite")
                  .prepare("select count(*) from Grade_Skills")
                  .readInt()
                  .value_or(-1));
}

}  // namespace
