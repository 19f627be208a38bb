// The steps that change learner data and settings: 70 (e-mail offers), 80
// (withdrawn skill type 906), 106 (learners into the configuration store) and
// 130 (times tables 13 to 20).
#include <cstdio>
#include <filesystem>
#include <map>

#include "MigrationFixture.h"
#include "app/AppConfiguration.h"
#include "app/TessavonAssetManager.h"
#include "data/SQLDataStore.h"
#include "data/migrations/AppMigrations.h"
#include "data/migrations/AppMigratorWrapperEntryPoints.h"
#include "data/sql/SqlStatement.h"
#include "engine/FileAccess.h"
#include "engine/SettingsStore.h"
#include "platform/DesktopJavaSide.h"

namespace {

using Entry = void (*)(JNIEnv*, jclass);
// Links a step number to the entry point that run() calls for it. A step that is missing here
// makes at() throw, so a new step needs its row before a test can name it.
const std::map<int, Entry> kEntries = {
    {48, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo48},
    {70, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo70},
    {80, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo80},
    {106, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo106},
    {130, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo130},
};

// Gives each test a freshly installed learner database on top of what the base fixture sets up.
// Tests that need more learners, skill types or settings add them afterwards, before they call
// run().
class LearnerDataMigrations : public MigrationFixture {
protected:
    void SetUp() override {
        MigrationFixture::SetUp();
        installLearnerDatabase();
    }
    // Calls the entry points in the order given and drains once after the last of them, so the
    // checks that follow see the finished work. Both JNI arguments are null, which works for
    // entries that need nothing from the Java environment.
    void run(std::initializer_list<int> steps) {
        for (int step : steps) kEntries.at(step)(nullptr, nullptr);
        drain();
    }
};

// The address that the installed database holds for its one user. Seeing it after step 70 means
// that no subscription was copied.
const char* const kPlaceholder = "A1B2C3D4@tessavon.invalid";

// Each case stores a settings text, runs step 70 and reads the user back as "email|isWithOffers".
// The column is there afterwards even when the text is empty or unreadable, since the query names
// it; NULL in it means that nothing was copied.
TEST_F(LearnerDataMigrations, Step70CopiesTheFirstSubscriptionIntoTheParentAccount) {
    struct Case {
        const char* name;
        const char* stored;  // the settings text "EmailSubscriptions"
        // When true, the column is added before the step runs. The step takes it as a sign that
        // its work is done and leaves even a good subscription uncopied.
        bool columnThereAlready;
        std::string users;   // email|isWithOffers afterwards
        // Null means that the log is not checked, not that it has to be empty.
        const char* logged;  // a CLSLOG fragment, or null
    };
    const std::vector<Case> cases = {
        {"NoSubscription", "", false, std::string(kPlaceholder) + "|NULL", nullptr},
        {"EmptyList", R"({"subscriptions":[]})", false, std::string(kPlaceholder) + "|NULL", nullptr},
        {"OnlyAToZAreLowered",
         R"({"subscriptions":[{"email":"Ana.Émile_99@Mail.EXAMPLE","offer":0,"isSynced":1,"isVerified":1}]})", false,
         "ana.Émile_99@mail.example|0", nullptr},
        {"WithOffers", R"({"subscriptions":[{"email":"dad@example.com","offer":1,"isSynced":0,"isVerified":1}]})",
         false, "dad@example.com|1", nullptr},
        {"WithoutAnOfferMember", R"({"subscriptions":[{"email":"dad@example.com"}]})", false, "dad@example.com|0",
         nullptr},
        {"NotJson", "{subscriptions", false, std::string(kPlaceholder) + "|NULL",
         "The stored e-mail subscriptions cannot be read"},
        {"SubscriptionsNotAList", R"({"subscriptions":{"email":"dad@example.com"}})", false,
         std::string(kPlaceholder) + "|NULL", "The stored e-mail subscriptions cannot be read"},
        {"SubscriptionWithoutAnAddress", R"({"subscriptions":[{"offer":1,"isSynced":1,"isVerified":1}]})", false,
         std::string(kPlaceholder) + "|NULL", "The stored e-mail subscription names no address"},
        {"AddressNull", R"({"subscriptions":[{"email":null,"offer":1}]})", false, std::string(kPlaceholder) + "|NULL",
         "The stored e-mail subscription names no address"},
        {"OfferAText", R"({"subscriptions":[{"email":"dad@example.com","offer":"yes"}]})", false,
         std::string(kPlaceholder) + "|NULL", "The stored e-mail subscriptions cannot be read"},
        {"ColumnThereAlready", R"({"subscriptions":[{"email":"dad@example.com","offer":1}]})", true,
         std::string(kPlaceholder) + "|NULL",
         "Migration to 70: the learner database has the column Users.isWithOffers already; nothing to do"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database for each case, because the column added for one case would make the step
        // skip its work in the next.
        installLearnerDatabase();
        if (c.columnThereAlready) learnerDatabase().execute("alter table Users add column isWithOffers integer");
        SettingsStore::getInstance()->setStringForKey("EmailSubscriptions", c.stored);
        // Neighbouring cases expect the same message, so a line left from the case before could
        // satisfy the check below.
        DesktopJavaSide::instance().clearLoggedLines();
        run({70});
        // In SQL, joining text with NULL gives NULL for the whole expression; quote() turns the
        // missing value into the text NULL, so the address stays visible. Comparing with a list of
        // one also checks that no user was added or lost.
        EXPECT_EQ(rows("select email || '|' || quote(isWithOffers) from Users"), std::vector<std::string>{c.users});
        if (c.logged) {
            EXPECT_TRUE(clsLogged(c.logged));
        }
        EXPECT_EQ(SettingsStore::getInstance()->getStringForKey("EmailSubscriptions"), c.stored);  // left as stored
        // Unreadable subscriptions are logged but do not count as a failed step, so no copy of the
        // database is set aside.
        EXPECT_TRUE(filesInDataFolder("tessavon-db-failed").empty());
    }
}

TEST_F(LearnerDataMigrations, Step70ThatCannotOpenTheDatabaseKeepsItAsideAndInstallsTheShippedOne) {
    // A damaged file where the database belongs: the opening reads its header.
    const std::string damaged(4096, 'x');
    ASSERT_TRUE(FileAccess::getInstance()->writeStringToFile(databasePath(), damaged));
    run({70});
    // The prefix carries the number of the failing step. The rest of the file name is not fixed
    // here, so the copy is looked up by prefix.
    const std::vector<std::string> kept = filesInDataFolder("tessavon-db-failed-70-");
    // An assertion that ends the test, because kept[0] is read next.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(FileAccess::getInstance()->getStringFromFile(dataFolder() + kept[0]), damaged);
    // Two curricula can come from neither the damaged file nor the fixture's database, which has
    // none before step 48, so this shows that the shipped database is in place.
    EXPECT_EQ(count("select count(*) from Curriculums"), 2);
    EXPECT_TRUE(clsLogged("Migration step 70 failed: the learner database is kept as " + dataFolder() + kept[0]));
}

TEST_F(LearnerDataMigrations, Step80RemovesSkillType906AndNothingElse) {
    run({80});
    // The game logs are looked up through their play skill: 2 and 7 are the two that go with skill
    // type 906.
    for (const char* query : {"select count(*) from SkillTypes where entityId = 906",
                              "select count(*) from StudentSkillSummaries where skillTypeId = 906",
                              "select count(*) from GamePlaySkills where skillTypeId = 906",
                              "select count(*) from GamePlayEquations where skillTypeId = 906",
                              "select count(*) from GameLogs where gamePlaySkillId in (2, 7)"}) {
        EXPECT_EQ(count(query), 0) << query;
    }
    // The counts from here on catch a deletion that goes too far. Of 36 skill types 35 remain, and
    // two learners with one summary for each of them make 70.
    EXPECT_EQ(count("select count(*) from SkillTypes"), 35);
    EXPECT_EQ(count("select count(*) from StudentSkillSummaries"), 70);
    EXPECT_EQ(rows("select entityId from GamePlaySkills order by entityId"),
              (std::vector<std::string>{"1", "3", "4", "5", "6"}));
    EXPECT_EQ(count("select count(*) from GameLogs"), 6);
    EXPECT_EQ(count("select count(*) from GamePlays"), 5);  // the plays themselves stay
}

// The dropped table makes one deletion in the middle fail. The summaries and play skills removed
// before it stay removed and the skill type itself remains, so the step is not one transaction,
// unlike step 130, which rolls back.
TEST_F(LearnerDataMigrations, Step80StopsAtAFailingStatementAndKeepsWhatItRemoved) {
    learnerDatabase().execute("drop table GamePlayEquations");
    run({80});
    EXPECT_EQ(count("select count(*) from StudentSkillSummaries where skillTypeId = 906"), 0);
    EXPECT_EQ(count("select count(*) from GamePlaySkills where skillTypeId = 906"), 0);
    EXPECT_EQ(count("select count(*) from SkillTypes where entityId = 906"), 1);
    EXPECT_TRUE(clsLogged("Removing skill type 906 stopped"));
    // The closing line is still the last one written, so the failure does not break out of the
    // step.
    EXPECT_EQ(migratorLines().back(), "#################END - Migrating to 80######################");
}

// The learner added last becomes the active one, which is why the logged-in learner has to come
// last. With nobody logged in, the last learner of the database, Zoe, ends up active. The expected
// lists name the learners in the same order in both cases, so it is the active mark that shows who
// was added last.
TEST_F(LearnerDataMigrations, Step106PutsEveryLearnerInTheConfigurationStoreAndTheLoggedInOneLast) {
    struct Case {
        const char* name;
        // The name given to logIn() below is fixed to Leo, so a case with another learner's id
        // would need its name as well.
        int loggedIn;  // 0: nobody
        std::vector<std::string> configured;
    };
    const std::vector<Case> cases = {
        {"SecondOfThreeLoggedIn", 2, {"Mia G3 3 inactive", "Leo G1 1 active", "Zoe Unknown 0 inactive"}},
        {"NobodyLoggedIn", 0, {"Mia G3 3 inactive", "Leo G1 1 inactive", "Zoe Unknown 0 active"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is closed before the database file under it is replaced, so that the next case
        // does not go on with a connection to the old one.
        SQLDataStore::closeForTesting();
        installLearnerDatabase();
        // Both store files go, or the second case would find the learners of the first already
        // listed. The results are ignored because a file may not exist yet.
        std::remove(DesktopJavaSide::instance().localStorePath().c_str());
        std::remove(DesktopJavaSide::instance().globalStorePath().c_str());
        // Zoe's grade (99) is no grade of the curriculum.
        learnerDatabase().execute(
            "insert into Students (firstname, lastname, login, gender, totalCandies, primaryCoachId, gradeId) values "
            "('Zoe', 'Zoe', 'Zoe', 'F', 3, 1, 99)");
        // Drops the login of the case before; otherwise the case with nobody logged in would still
        // find Leo.
        SettingsStore::getInstance()->clear();
        if (c.loggedIn > 0) logIn(c.loggedIn, "Leo");
        run({70, 106});
        EXPECT_EQ(configuredLearners(), c.configured);
        // The placeholder address is no address to copy.
        EXPECT_NE(configuredEmail(), kPlaceholder);
    }
}

// Run again after its record was lost, the step finds every learner in the
// configuration store and leaves the list alone (the learner picked since
// stays the active one); a learner deleted from the list makes it run.
TEST_F(LearnerDataMigrations, Step106RunAgainChangesNothingUnlessALearnerIsMissingFromTheList) {
    logIn(2, "Leo");
    run({70, 106});
    ASSERT_EQ(configuredLearners(), (std::vector<std::string>{"Mia G3 3 inactive", "Leo G1 1 active"}));
    // Mia picked on the learner screen.
    tessavon::configuration::AppConfiguration::getInstance()->addNewStudent("Mia", "G3", 3);
    const std::vector<std::string> picked = {"Mia G3 3 active", "Leo G1 1 inactive"};
    ASSERT_EQ(configuredLearners(), picked);

    run({106});
    EXPECT_EQ(configuredLearners(), picked);
    EXPECT_TRUE(clsLogged("Migration to 106: every learner is in the configuration store already; nothing to do"));

    // With Mia gone the step no longer finds every learner and fills the list again. Leo is then
    // added last and becomes active, so the earlier pick of Mia is not kept in this case.
    tessavon::configuration::AppConfiguration::getInstance()->deleteStudent("Mia", "G3", 3);
    run({106});
    EXPECT_EQ(configuredLearners(), (std::vector<std::string>{"Mia G3 3 inactive", "Leo G1 1 active"}))
        << "every learner of the database is listed again, the logged-in one last";
}

// Follows the address through both steps: 70 lowers it and writes it to the user, and 106 carries
// it on to the configuration store.
TEST_F(LearnerDataMigrations, Step106CopiesTheParentsAddress) {
    SettingsStore::getInstance()->setStringForKey(
        "EmailSubscriptions", R"({"subscriptions":[{"email":"Mum@Example.com","offer":1,"isSynced":1,"isVerified":1}]})");
    run({70, 106});
    EXPECT_EQ(configuredEmail(), "mum@example.com");
    EXPECT_EQ(count("select count(*) from UserEmailLogs"), 0);  // the store's opening made the table
}

// Table k's skill type with minNum1 v, as "k v".
const char* const kPairs =
    "select my.correctMultiplier || ' ' || my.minNum1 || ' > ' || other.correctMultiplier from ParallelSkillTypes p "
    "join SkillTypes my on p.myParallelSkillTypeId = my.entityId join SkillTypes other on p.otherParallelSkillTypeId "
    "= other.entityId where p.entityId > 32 order by p.entityId";

TEST_F(LearnerDataMigrations, Step130AddsTheTimesTables13To20) {
    // Step 48 brings the curricula, without which step 130 cannot add its grade skills.
    run({48});
    // The table 12 that step 130 pairs with: its two ranges.
    learnerDatabase().execute(
        "insert into SkillTypes (discriminator, minNum1, correctMultiplier, skillId) values "
        "('SkillTypeMultiplicationModel', 2, 12, 63), ('SkillTypeMultiplicationModel', 6, 12, 63)");
    run({130});
    EXPECT_TRUE(SettingsStore::getInstance()->getBoolForKey("migrateTablesTill20"));

    std::vector<std::string> skills;
    // The new ids follow on from 51, so table 13 gets 51 + 13 - 12 = 52 and table 20 gets 59.
    // Table 13 is expected as "52|TAB_13|24|70|12|Tables of 13|40|19|3"; the last column but one
    // changes to 20 from table 17 on.
    for (int table = 13; table <= 20; ++table) {
        skills.push_back(std::to_string(51 + table - 12) + "|TAB_" + std::to_string(table) + "|24|70|12|Tables of " +
                         std::to_string(table) + "|40|" + (table <= 16 ? "19" : "20") + "|3");
    }
    EXPECT_EQ(rows("select * from Skills where entityId > 51 order by entityId"), skills);

    // One skill is listed for three grades in two curricula, which makes 6 rows, and the eight
    // tables together make 48. Grade G1 is not among them, which is why the summaries of learner 2
    // are expected to be disabled further down.
    EXPECT_EQ(rows("select g.code || ' ' || c.code from Grade_Skills gs join Grades g on gs.gradeId = g.entityId join "
                   "Curriculums c on gs.curriculumId = c.entityId where gs.skillId = 52 order by gs.entityId"),
              (std::vector<std::string>{"G3 CORE", "G3 CBSE", "G4 CORE", "G4 CBSE", "G5 CORE", "G5 CBSE"}));
    EXPECT_EQ(count("select count(*) from Grade_Skills where skillId between 52 and 59"), 48);

    // Each table has two skill types, for the factors 2 to 5 and 6 to 10, and the answer limits
    // are the products: for 13 they are 26 to 65 and 78 to 130. The first and last tables are
    // compared in full; the count of 16 below covers those between.
    EXPECT_EQ(rows("select discriminator, maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer, minAnswersPerPlay, "
                   "maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId, correctMultiplier, quote(correctDivisor) "
                   "from SkillTypes where skillId in (52, 59) order by entityId"),
              (std::vector<std::string>{
                  "SkillTypeMultiplicationModel|65.0|26.0|13.0|13.0|1|5|2|70|2|52|13|NULL",
                  "SkillTypeMultiplicationModel|130.0|78.0|13.0|13.0|1|10|6|80|2|52|13|NULL",
                  "SkillTypeMultiplicationModel|100.0|40.0|20.0|20.0|1|5|2|80|2|59|20|NULL",
                  "SkillTypeMultiplicationModel|200.0|120.0|20.0|20.0|1|10|6|90|2|59|20|NULL",
              }));
    EXPECT_EQ(count("select count(*) from SkillTypes where skillId between 52 and 59"), 16);

    // Summaries for both learners, enabled only where the grade has the table.
    EXPECT_EQ(rows("select studentId || ' ' || status || ' ' || sum(isEnabled) || ' of ' || count(*) || ' ' || "
                   "sum(accuracy + speed + correctAnswers + wrongAnswers) from StudentSkillSummaries ss join SkillTypes "
                   "st on ss.skillTypeId = st.entityId where st.skillId between 52 and 59 group by studentId, status"),
              (std::vector<std::string>{"1 NOT_STARTED 16 of 16 0", "2 NOT_STARTED 0 of 16 0"}));

    // Each table pairs with its neighbours for the small numbers, and with
    // the one below for the large numbers; 20 has no next table.
    std::vector<std::string> pairs = {"12 2 > 13"};
    // Built in the order in which the pairs are inserted, since kPairs sorts by id. Table 13 gives
    // "13 2 > 12", "13 2 > 14" and "13 6 > 12".
    for (int table = 13; table <= 20; ++table) {
        const std::string t = std::to_string(table);
        pairs.push_back(t + " 2 > " + std::to_string(table - 1));
        if (table < 20) pairs.push_back(t + " 2 > " + std::to_string(table + 1));
        pairs.push_back(t + " 6 > " + std::to_string(table - 1));
    }
    EXPECT_EQ(rows(kPairs), pairs);
    // Checks the expected list itself: 1 pair from table 12, 3 for each of the seven tables 13 to
    // 19, and 2 for table 20 make 24.
    EXPECT_EQ(pairs.size(), 24u);
}

TEST_F(LearnerDataMigrations, Step130RunsOncePerInstallationWhateverItsOutcome) {
    // No curricula yet (step 48 has not run): the grade skills cannot be
    // added, and the skills inserted before them are rolled back.
    run({130});
    // The flag is set although the step failed, and it is what stops the second attempt below.
    EXPECT_TRUE(SettingsStore::getInstance()->getBoolForKey("migrateTablesTill20"));
    EXPECT_EQ(count("select max(entityId) from Skills"), 51);
    EXPECT_EQ(count("select count(*) from SkillTypes"), 36);
    EXPECT_TRUE(clsLogged("The times tables 13 to 20 were not added"));

    // With the curricula in place it is still not tried again.
    run({48, 130});
    EXPECT_EQ(count("select max(entityId) from Skills"), 51);
    // Still two learners times 36 skill types, so the second call added no summaries either.
    EXPECT_EQ(count("select count(*) from StudentSkillSummaries"), 72);
}

// Its settings flag lost as well, the step finds the tables on the database.
TEST_F(LearnerDataMigrations, Step130RunAgainFindsTheTablesAndAddsNothing) {
    run({48});
    learnerDatabase().execute(
        "insert into SkillTypes (discriminator, minNum1, correctMultiplier, skillId) values "
        "('SkillTypeMultiplicationModel', 2, 12, 63), ('SkillTypeMultiplicationModel', 6, 12, 63)");
    run({130});
    const char* const tables[] = {"Skills", "SkillTypes", "Grade_Skills", "ParallelSkillTypes",
                                  "StudentSkillSummaries"};
    std::map<std::string, std::vector<std::string>> before;
    // Sorting by the first column makes the two readings comparable whatever order the database
    // returns rows in.
    for (const char* table : tables) before[table] = rows(std::string("select * from ") + table + " order by 1");
    // Makes sure that the first run did add the tables; if it had not, the comparison below would
    // pass without showing anything.
    ASSERT_EQ(count("select count(*) from Skills where code = 'TAB_20'"), 1);

    // The flag alone would stop the second run. Clearing it lets the step get as far as its look
    // into the database, where table 13 stands for the whole set.
    SettingsStore::getInstance()->setBoolForKey("migrateTablesTill20", false);
    run({130});
    for (const char* table : tables) {
        EXPECT_EQ(rows(std::string("select * from ") + table + " order by 1"), before[table]) << table;
    }
    EXPECT_TRUE(clsLogged("Migration to 130: the learner database has the times table 13 already; nothing to do"));
    EXPECT_TRUE(SettingsStore::getInstance()->getBoolForKey("migrateTablesTill20"));
}

// Calls the pairing directly with skill types for tables 19 and 20 alone. They carry no skillId,
// so partners are found by multiplier and minNum1. A missing partner costs just its own pair: 19
// loses both pairs with 18 but keeps the one with 20.
TEST_F(LearnerDataMigrations, PairsWhoseSkillTypesAreMissingAreLeftOut) {
    run({48});
    SqlDatabase learner = learnerDatabase();
    learner.execute(
        "insert into SkillTypes (discriminator, minNum1, correctMultiplier) values ('SkillTypeMultiplicationModel', 2, "
        "19), ('SkillTypeMultiplicationModel', 6, 19), ('SkillTypeMultiplicationModel', 2, 20), "
        "('SkillTypeMultiplicationModel', 6, 20)");
    // The flag is true for 20, the last table, and false for 19, which has a next one.
    AppMigrations::addParallelSkills(learner, 20, true);
    AppMigrations::addParallelSkills(learner, 19, false);  // no table 18, nor 20's partner for 6 as "next"
    EXPECT_EQ(rows(kPairs), (std::vector<std::string>{"20 2 > 19", "20 6 > 19", "19 2 > 20"}));
    EXPECT_TRUE(clsLogged("No skill types of the tables 19 and 18 with minNum1 2: their parallel pair is left out"));
}

}  // namespace

namespace {

// The steps that no migration calls still do their one thing when called.
TEST_F(LearnerDataMigrations, StepsWithoutACallerForgetTheLanguageTheLocaleAssetsAndTheSourceApp) {
    SettingsStore* settings = SettingsStore::getInstance();
    settings->setStringForKey("selectedLanguage", "de");
    AppMigrations::resetCurrentLanguage();
    // The key itself has to be gone; an empty value left under it would not pass.
    EXPECT_FALSE(settings->hasKey("selectedLanguage"));

    TessavonAssetManager* assets = TessavonAssetManager::getInstance();
    const std::string downloaded = assets->getRemoteAssetFolder() + "de/Localizable.json";
    FileAccess::getInstance()->createDirectory(assets->getRemoteAssetFolder() + "de");
    // If the file could not be written, the check that it is gone would pass without anything
    // having been removed.
    ASSERT_TRUE(FileAccess::getInstance()->writeStringToFile(downloaded, "{}"));
    AppMigrations::handleAssetUpgrade();
    EXPECT_FALSE(FileAccess::getInstance()->isFileExist(downloaded));
    // The downloaded file goes, but the folder that holds the downloads has to exist afterwards.
    EXPECT_TRUE(FileAccess::getInstance()->isDirectoryExist(assets->getRemoteAssetFolder()));

    // On this platform no sibling app hands details over; forgetting them is safe.
    AppMigrations::deleteSourceAppDetails();
    EXPECT_FALSE(tessavon::configuration::AppConfiguration::getInstance()->isSourceAppDetailAvailable());
}

}  // namespace
