// The curriculum steps 48, 51, 59 and 60 on an older learner database, one by
// one, with the shipped database of the build as their source.
#include <map>

#include "MigrationFixture.h"
#include "data/SQLDataStore.h"
#include "data/migrations/AppMigratorWrapperEntryPoints.h"
#include "data/sql/SqlStatement.h"

namespace {

using Entry = void (*)(JNIEnv*, jclass);
// Maps a step number to the native function that the Java side calls for it. A step used in these
// tests has to be listed here, because the lookup in run() throws for an unknown number.
const std::map<int, Entry> kEntries = {
    {48, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo48},
    {51, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo51},
    {59, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo59},
    {60, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo60},
};

// Each test starts from a newly installed older learner database, runs some steps on it and
// compares the result with fixed rows or with the shipped database. Taking expectations from the
// shipped file lets the curriculum grow without edits to those tests.
class CurriculumMigrations : public MigrationFixture {
protected:
    void SetUp() override {
        MigrationFixture::SetUp();
        installLearnerDatabase();
    }
    // Runs the steps in the order given, each on what the one before it left, so callers list them
    // in ascending order. The entry points get null for both Java arguments. drain() follows once,
    // after the last step and before the caller checks anything.
    void run(std::initializer_list<int> steps) {
        for (int step : steps) kEntries.at(step)(nullptr, nullptr);
        drain();
    }
    // A query on the build's shipped database.
    std::vector<std::string> shipped(const std::string& sql) const {
        // Only the first column of each row is kept, so a caller that needs several columns joins
        // them with || in its select.
        std::vector<std::string> result;
        SqlDatabase::open(std::string(Q2_ASSETS_DIR) + "/Assets/db/tessavon-db.sqlite")
            .prepare(sql)
            .forEachRow([&](const SqlRow& row) { result.push_back(row.getText(0)); });
        return result;
    }
    // Counts the combinations that occur more than once, not the surplus rows: three rows for
    // grade 3, skill 34, curriculum 1 give 1. Zero means that no combination is repeated.
    int duplicateGradeSkills() const {
        return count("select count(*) from (select 1 from Grade_Skills group by gradeId, skillId, curriculumId having "
                     "count(*) > 1)");
    }
};

TEST_F(CurriculumMigrations, Step48BringsTheCurriculaAndPutsEveryOlderGradeSkillInTheFirst) {
    run({48});
    EXPECT_EQ(migratorLines(), (std::vector<std::string>{"#################Start migrating to 48######################",
                                                         "#################END - Migrating to 48######################"}));
    EXPECT_EQ(rows("select * from Curriculums order by entityId"), (std::vector<std::string>{"1|Core|CORE", "2|CBSE|CBSE"}));
    // Ids 1 to 36 are the grade skills the learner database had before the step. The full count
    // shows that each of them was given curriculum 1.
    EXPECT_EQ(count("select count(*) from Grade_Skills where entityId <= 36 and curriculumId = 1"), 36);
    // The ids are left out of the comparison because copied grade skills are numbered anew.
    // Ordering each side by its own id still checks that the sequence is kept.
    EXPECT_EQ(rows("select gradeId || ' ' || skillId from Grade_Skills where curriculumId = 2 order by entityId"),
              shipped("select gradeId || ' ' || skillId from Grade_Skills where curriculumId = 2 order by entityId"));
    // Copied rows continue after the 36 older ones, so the first new id is 37.
    EXPECT_EQ(count("select min(entityId) from Grade_Skills where curriculumId = 2"), 37);
    // The argument is a prefix, so this also shows that no second scratch file exists. Step 48
    // leaves its scratch copy in place, unlike steps 59 and 60.
    EXPECT_EQ(filesInDataFolder("tessavon-db-migration"), (std::vector<std::string>{"tessavon-db-migration.sqlite"}));
    EXPECT_TRUE(filesInDataFolder("tessavon-db-failed").empty());
}

TEST_F(CurriculumMigrations, Step48GoesOnWhenGradeSkillsAlreadyHasItsCurriculumColumn) {
    learnerDatabase().execute("ALTER TABLE Grade_Skills ADD COLUMN curriculumId integer;");
    // 7 is the id of neither curriculum, so any row that the step failed to set would still show
    // it and be missing from the count of 36.
    learnerDatabase().execute("update Grade_Skills set curriculumId = 7");
    run({48});
    EXPECT_TRUE(clsLogged("Grade_Skills keeps its curriculumId column"));
    EXPECT_EQ(count("select count(*) from Grade_Skills where entityId <= 36 and curriculumId = 1"), 36);
    EXPECT_EQ(count("select count(*) from Grade_Skills where curriculumId = 2"),
              static_cast<int>(shipped("select 1 from Grade_Skills where curriculumId = 2").size()));
    // The shipped database has no learners. Finding both here proves that the step worked on the
    // learner database and did not fall back to installing the shipped one.
    EXPECT_EQ(count("select count(*) from Students"), 2);
}

TEST_F(CurriculumMigrations, Step51GivesThePrimeSkillTypesTheirOwnRecordClass) {
    run({51});
    // Row 40 is read along with 41 to show that the change is limited to the prime skill type and
    // that its neighbour has the factor class.
    EXPECT_EQ(rows("select entityId || ' ' || discriminator from SkillTypes where entityId in (40, 41) order by 1"),
              (std::vector<std::string>{"40 SkillTypeFactorModel", "41 SkillTypePrimeModel"}));
    run({51});  // again: nothing further happens
    EXPECT_EQ(text("select discriminator from SkillTypes where entityId = 41"), "SkillTypePrimeModel");
    EXPECT_EQ(count("select count(*) from Students"), 2);
    EXPECT_TRUE(filesInDataFolder("tessavon-db-failed").empty());
}

TEST_F(CurriculumMigrations, Step59BringsFractionsAndDecimalsToEveryLearner) {
    run({48, 51, 59});
    EXPECT_EQ(text("select code || ' ' || name from Domains where entityId = 3"), "FD Fractions and Decimals");
    EXPECT_EQ(rows("select entityId from Topics where entityId > 6 order by entityId"),
              (std::vector<std::string>{"7", "8"}));
    EXPECT_EQ(rows("select entityId || ' ' || code from Skills where topicId in (7, 8) order by entityId"),
              shipped("select entityId || ' ' || code from Skills where topicId in (7, 8) order by entityId"));
    // In SQL, joining text with NULL gives NULL, so ifnull() puts a dash for a prompt without a
    // skill. Prompts 21 and 24 have none.
    EXPECT_EQ(rows("select entityId || ' ' || ifnull(skillId, '-') from TopicResultSubTypes where topicId in (7, 8) "
                   "order by entityId"),
              (std::vector<std::string>{"21 -", "22 37", "23 37", "24 -"}));
    // No ifnull() is used here: a NULL in any of these columns would turn the whole joined text
    // into NULL and fail the comparison.
    EXPECT_EQ(rows("select entityId || ' ' || maxDenominator || ' ' || isVisual || ' ' || discriminatorSubType from "
                   "SkillTypes where entityId in (46, 50) order by entityId"),
              (std::vector<std::string>{"46 8 0 FRAC_COMP_12", "50 4 1 PART_SHAPE_N_SHARES"}));
    EXPECT_EQ(duplicateGradeSkills(), 0);
    EXPECT_EQ(rows("select studentId || ' ' || isEnabled from StudentDomains where domainId = 3 order by studentId"),
              (std::vector<std::string>{"1 1", "2 1"}));

    // Mia (G3) has the fraction skill types that G3 has in CORE enabled, Leo
    // (G1, no fractions in CORE) none; all start NOT_STARTED with no answers.
    const std::vector<std::string> g3 = shipped(
        "select st.entityId from SkillTypes st join Skills s on st.skillId = s.entityId where s.topicId in (7, 8) and "
        "st.skillId in (select skillId from Grade_Skills where gradeId = 3 and curriculumId = 1) order by 1");
    // If the shipped content had no such skill types, Mia's list would be compared with an empty
    // one and the check would prove nothing.
    ASSERT_FALSE(g3.empty());
    // The starting values are conditions of the select, so a summary that begins in another state
    // is missing from the list. Ids up to 72 are the summaries from before the migration, and
    // skill type 906 is kept out of the comparison.
    const char* newSummaries =
        "select skillTypeId from StudentSkillSummaries where studentId = ? and entityId > 72 and skillTypeId <> 906 "
        "and isEnabled = 1 and status = 'NOT_STARTED' and accuracy = 0 and speed = 0 and correctAnswers = 0 and "
        "wrongAnswers = 0 order by 1";
    for (int learner : {1, 2}) {
        SqlStatement query = learnerDatabase().prepare(newSummaries);
        query << learner;
        std::vector<std::string> enabled;
        query.forEachRow([&](const SqlRow& row) { enabled.push_back(row.getText(0)); });
        // Learner 1 is Mia and learner 2 is Leo, who must have no enabled summary at all.
        EXPECT_EQ(enabled, learner == 1 ? g3 : std::vector<std::string>{}) << learner;
    }
    // Counts the disabled summaries too. Each learner gets one for every fraction and decimal
    // skill type, so n shipped types make 2n rows, and Leo's empty list above means disabled, not
    // missing.
    EXPECT_EQ(count("select count(*) from StudentSkillSummaries where entityId > 72 and skillTypeId <> 906"),
              2 * static_cast<int>(shipped("select 1 from SkillTypes st join Skills s on st.skillId = s.entityId "
                                           "where s.topicId in (7, 8)")
                                       .size()));
    // Step 59 removes its scratch copy when it is done.
    EXPECT_TRUE(filesInDataFolder("tessavon-db-migration_fnd").empty());
}

TEST_F(CurriculumMigrations, Step59GoesOnWhenSkillTypesAlreadyHasTheFractionColumns) {
    run({48});
    // The four columns are added before the step, so its own attempt to add them meets a duplicate
    // column name, which SQLite reports as an error.
    learnerDatabase().execute("alter table SkillTypes add column maxDenominator integer");
    learnerDatabase().execute("alter table SkillTypes add column minDenominator integer");
    learnerDatabase().execute("alter table SkillTypes add column isVisual integer");
    learnerDatabase().execute("alter table SkillTypes add column discriminatorSubType text");
    run({59});
    EXPECT_TRUE(clsLogged("Going on without \"alter table SkillTypes add column maxDenominator integer\""));
    // minDenominator exists as well but gets no line of its own: after the first refused column
    // the step does not report this one.
    EXPECT_FALSE(clsLogged("Going on without \"alter table SkillTypes add column minDenominator integer\""));
    // The content still arrives in the column that was there beforehand, so going on did not mean
    // leaving out the copy.
    EXPECT_EQ(text("select discriminatorSubType from SkillTypes where entityId = 51"), "PART_RECT_CIR_N_SHARES");
    EXPECT_TRUE(filesInDataFolder("tessavon-db-failed").empty());
}

TEST_F(CurriculumMigrations, Step60BringsGeometryKindergartenAndTheTablesTo12) {
    run({48, 51, 59, 60});
    EXPECT_EQ(text("select code || ' ' || name from Domains where entityId = 4"), "GEOMETRY Geometry");
    EXPECT_EQ(text("select code || ' ' || name from Grades where entityId = 6"), "KG KG");
    EXPECT_EQ(rows("select entityId from Topics where entityId > 8"), (std::vector<std::string>{"9"}));
    // Both selects leave out skills 50 and 51, so this comparison says nothing about those two.
    EXPECT_EQ(rows("select entityId || ' ' || code from Skills where entityId >= 42 and entityId <> 50 and entityId "
                   "<> 51 order by entityId"),
              shipped("select entityId || ' ' || code from Skills where entityId >= 42 and entityId <> 50 and "
                      "entityId <> 51 order by entityId"));
    // Each skill type has either a multiplier or a divisor, and the dash marks the one that is
    // NULL. For table 12 that is multiplier 12 in row 36 and divisor 12 in row 38.
    EXPECT_EQ(rows("select entityId || ' ' || ifnull(correctMultiplier, '-') || ' ' || ifnull(correctDivisor, '-') "
                   "from SkillTypes where skillId between 62 and 67 order by entityId"),
              (std::vector<std::string>{"15 1 -", "25 - 1", "35 11 -", "36 12 -", "37 - 11", "38 - 12"}));
    // The parallel skill types are now exactly the shipped ones.
    EXPECT_EQ(rows("select entityId || ' ' || myParallelSkillTypeId || ' ' || otherParallelSkillTypeId from "
                   "ParallelSkillTypes order by entityId"),
              shipped("select entityId || ' ' || myParallelSkillTypeId || ' ' || otherParallelSkillTypeId from "
                      "ParallelSkillTypes order by entityId"));
    // Sorted by skill, not by id, because the copied grade skills have ids of their own that need
    // not follow the shipped order.
    EXPECT_EQ(rows("select gradeId || ' ' || skillId from Grade_Skills where curriculumId = 1 and gradeId = 6 order by "
                   "skillId"),
              shipped("select gradeId || ' ' || skillId from Grade_Skills where curriculumId = 1 and gradeId = 6 "
                      "order by skillId"));
    EXPECT_EQ(duplicateGradeSkills(), 0);
    // Mia in G3 has TAB_1 and DIV_1 (skills 66, 67) in CORE; Leo in G1 not.
    EXPECT_EQ(rows("select studentId || ' ' || skillTypeId || ' ' || isEnabled from StudentSkillSummaries where "
                   "skillTypeId in (15, 25, 35) order by studentId, skillTypeId"),
              (std::vector<std::string>{"1 15 1", "1 25 1", "1 35 0", "2 15 0", "2 25 0", "2 35 0"}));
    // Both learners get the geometry domain, whatever their grade.
    EXPECT_EQ(rows("select studentId from StudentDomains where domainId = 4 order by studentId"),
              (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(filesInDataFolder("tessavon-db-migration_g").empty());
    EXPECT_TRUE(filesInDataFolder("tessavon-db-failed").empty());
}

TEST_F(CurriculumMigrations, Step60OnADatabaseThatHasGeometryAlreadyDoesNothing) {
    run({48, 51, 59});
    // Only the domain row is added, without grades, topics or skills. That makes it visible
    // whether the step stops at the domain: the kindergarten grade must still be missing
    // afterwards.
    learnerDatabase().execute("insert into Domains (entityId, code, name) values (4, 'GEOMETRY', 'Geometry')");
    run({60});
    EXPECT_TRUE(filesInDataFolder("tessavon-db-failed-").empty());
    EXPECT_TRUE(filesInDataFolder("tessavon-db-migration_g").empty()) << "no scratch copy was made";
    EXPECT_EQ(count("select count(*) from Students"), 2);
    EXPECT_EQ(count("select count(*) from Grades where code = 'KG'"), 0);
    EXPECT_TRUE(clsLogged("Migration to 60: the learner database has the domain GEOMETRY already; nothing to do"));
    // The closing line is written even when the step finds nothing to do.
    EXPECT_EQ(migratorLines().back(), "#################END - Migrating to 60######################");
}

// A content row that the step copies, already there under its id with other
// values (an older topic): copying around it would leave the new skills
// pointing at it, so the step fails and the shipped database is installed.
TEST_F(CurriculumMigrations, ADifferentRowUnderACopiedIdFailsTheStep) {
    run({48, 51});
    // The id is looked up so that the clash is certain to hit a row that step 59 copies. If the
    // topic were missing, at() would throw and end the test.
    const int fractions = std::stoi(shipped("select entityId from Topics where code = 'FRACTIONS'").at(0));
    // The row shares its id with the fractions topic but differs in code, name, sequence and
    // domain, so it cannot pass as a copy made earlier.
    learnerDatabase().execute("insert into Topics (entityId, code, name, sequence, domainId) values (" +
                              std::to_string(fractions) + ", 'OLD', 'Older topic', 1, 1)");
    run({59});
    const std::vector<std::string> kept = filesInDataFolder("tessavon-db-failed-59-");
    // The next check uses the first name in this list, so the test must stop here when there is
    // none.
    ASSERT_EQ(kept.size(), 1u);
    // The database that was set aside still holds both learners, so their data survives the failed
    // step.
    EXPECT_EQ(SqlDatabase::open(dataFolder() + kept[0]).prepare("select count(*) from Students").readInt(), 2);
    EXPECT_TRUE(clsLogged("Topics row " + std::to_string(fractions) +
                          " in the learner database differs from the one to be copied"));
    EXPECT_EQ(count("select count(*) from Domains where code = 'FD'"), 1) << "the shipped database";
}

// Content whose topic at sequence 125 lies in the windows of both steps, and
// whose grade skills overlap between curricula, geometry and kindergarten.
TEST_F(CurriculumMigrations, OverlappingContentIsCopiedOnceAndNoStepFails) {
    // This has to come before the steps run, because they take their content from the shipped
    // database.
    shipWithContent(kEdgeCaseContent);
    run({48, 51, 59, 60});
    EXPECT_TRUE(filesInDataFolder("tessavon-db-failed").empty());
    // Topic 10 at sequence 125 is selected by step 59 and again by step 60, yet it appears once
    // and neither step fails over it.
    EXPECT_EQ(rows("select entityId || ' ' || code from Topics where entityId > 6 order by entityId"),
              (std::vector<std::string>{"7 FRACTIONS", "8 DECIMALS", "9 GEOMETRY", "10 MEASURE"}));
    EXPECT_EQ(duplicateGradeSkills(), 0);
    // The two rows are one pair in both directions, 35 to 37 and 37 to 35. They count as different
    // rows and both are kept.
    EXPECT_EQ(rows("select entityId || ' ' || myParallelSkillTypeId || ' ' || otherParallelSkillTypeId from "
                   "ParallelSkillTypes order by entityId"),
              (std::vector<std::string>{"7 35 37", "8 37 35"}));
    EXPECT_EQ(count("select count(*) from Students"), 2);
    // The candies of both learners add up to the same total as in the older database, so their
    // progress came through as well.
    EXPECT_EQ(count("select sum(totalCandies) from Students"), 1325);
}

// A step run a second time on the same database (its record of having run
// was lost) finds its change there and does nothing.
TEST_F(CurriculumMigrations, ARerunFindsItsChangeAndDoesNothing) {
    // Every step gets its own database, taken up to and including that step and then given the
    // same step again. For 59 the sequence is 48, 51, 59 and once more 59.
    for (const int step : {48, 51, 59, 60}) {
        SCOPED_TRACE(step);
        // The store is closed before its file is deleted, so that the next round does not go on
        // with a connection to the old database.
        SQLDataStore::closeForTesting();
        // The prefix also covers scratch copies and databases kept after a failure. Left in place,
        // a kept one from an earlier round would fail the check for this round.
        for (const std::string& name : filesInDataFolder("tessavon-db")) std::remove((dataFolder() + name).c_str());
        installLearnerDatabase();
        for (int earlier : {48, 51, 59, 60}) {
            if (earlier <= step) run({earlier});
        }
        const std::vector<std::string> tables = {"Curriculums", "Domains", "Grades", "Topics", "Skills",
                                                 "SkillTypes", "Grade_Skills", "TopicResultSubTypes",
                                                 "ParallelSkillTypes", "StudentDomains", "StudentSkillSummaries"};
        std::map<std::string, std::vector<std::string>> contents;
        // Whole rows are kept, ids included, so a rerun that deleted rows and inserted them again
        // under new ids would be noticed.
        for (const std::string& table : tables) contents[table] = rows("select * from " + table + " order by 1");

        run({step});
        // A step that failed on its own earlier change would leave a kept database here.
        EXPECT_TRUE(filesInDataFolder("tessavon-db-failed-").empty());
        for (const std::string& table : tables) {
            EXPECT_EQ(rows("select * from " + table + " order by 1"), contents[table]) << table;
        }
        EXPECT_EQ(count("select count(*) from Students"), 2);
    }
}

}  // namespace
