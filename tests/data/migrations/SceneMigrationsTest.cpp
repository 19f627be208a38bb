// The story steps: 100 (story videos and world ends) and 102 (duplicate
// scenes), each all or nothing.
#include "MigrationFixture.h"
#include "data/migrations/AppMigratorWrapperEntryPoints.h"
#include "platform/DesktopJavaSide.h"

namespace {

class SceneMigrations : public MigrationFixture {
protected:
    void SetUp() override {
        MigrationFixture::SetUp();
        installLearnerDatabase();
    }
    // Calls the step's native entry point directly instead of going through the driver, so a test
    // can run one step alone and, as with 102 below, twice. The JNI environment and class are
    // passed as null, which holds only while the step uses neither.
    void runStep100() { Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo100(nullptr, nullptr); }
    void runStep102() { Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo102(nullptr, nullptr); }
    // The CLSLOG lines, without their line feed.
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        for (std::string line : DesktopJavaSide::instance().loggedLines()) {
            if (!line.empty() && line.back() == '\n') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // Counts through the join with Scenes, so a StudentScenes row whose scene no longer exists is
    // not counted.
    int learnerRowsOf(const std::string& scene, int learner) const {
        return count("select count(*) from StudentScenes ss join Scenes s on ss.sceneId = s.entityId where s.name = '" +
                     scene + "' and ss.studentId = " + std::to_string(learner));
    }
};

TEST_F(SceneMigrations, Step100AddsTheStoryVideosAfterTheHighestScene) {
    runStep100();
    // The list is compared whole, so it fixes the order of the operations as well: the old scene
    // goes first, then come the five inserts, the clean-up of duplicates, the learners' rows and
    // the commit.
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "deleting row for ZavuvuCaptureScene from Scenes",
                              "deleting rows for ZavuvuCaptureScene from StudentScenes",
                              "inserting ZavoCapture",
                              "inserting MonsterWorldEnd",
                              "inserting MagicWorldEnd",
                              "inserting FireWorldEnd",
                              "inserting LightWorldEnd",
                              "deleting any duplicate scenes caused by previously faulty migration",
                              "inserting all new Student scenes",
                              "committing",
                              "DONE All db operation@#$@#$@#$  " + databasePath(),
                          }));
    // The highest id in the fixture is 30, so the five videos take 31 to 35 in the order they are
    // inserted.
    EXPECT_EQ(rows("select * from Scenes where entityId > 30 order by entityId"),
              (std::vector<std::string>{
                  "31|ZavoCaptureScene|ZavoKidnapped|10|VideoScene|1",
                  "32|MonsterWorldEndScene|MonsterWorldEnd|180|VideoScene|2",
                  "33|MagicWorldEndScene|MagicWorldEnd|383|VideoScene|3",
                  "34|FireWorldEndScene|FireWorldEnd|435|VideoScene|4",
                  "35|LightWorldEndScene|LightWorldEnd|500|VideoScene|4",
              }));
    EXPECT_EQ(count("select count(*) from Scenes where name = 'ZavuvuCaptureScene'"), 0);
    // Looked up by id, since a join by name finds nothing once the scene's own row is gone.
    EXPECT_EQ(count("select count(*) from StudentScenes where sceneId = 1"), 0);
    for (const char* scene :
         {"ZavoCaptureScene", "MonsterWorldEndScene", "MagicWorldEndScene", "FireWorldEndScene", "LightWorldEndScene"}) {
        for (int learner : {1, 2}) EXPECT_EQ(learnerRowsOf(scene, learner), 1) << scene << " " << learner;
    }
    // Counts rows that differ from a fresh start in one of the four fields and expects none among
    // the ten new rows, five scenes for two learners.
    EXPECT_EQ(count("select count(*) from StudentScenes where sceneId > 30 and (status <> 'NOT_STARTED' or attempts "
                    "<> 0 or completedAttempts <> 0 or isCurrent <> 0)"),
              0);
    // Of the two RodaruvBoard rows the newer stays; rows of the older one are
    // left in StudentScenes, where no query that joins Scenes finds them.
    EXPECT_EQ(rows("select entityId from Scenes where name = 'RodaruvBoard'"), (std::vector<std::string>{"30"}));
    EXPECT_EQ(count("select count(*) from StudentScenes where sceneId = 11"), 2);
    EXPECT_EQ(learnerRowsOf("RodaruvBoard", 1), 1);
}

TEST_F(SceneMigrations, Step100NumbersTheVideosFromTheHighestSceneIdAndFindsWorldsByName) {
    // A scene of the same name under id 120 raises the highest id, so numbering goes on at 121;
    // the clean-up then keeps the newer row, and 120 is missing from the expected list.
    learnerDatabase().execute(
        "insert into Scenes (entityId, name, act, sequence, type, worldId) values (120, 'ZavoCaptureScene', "
        "'ZavoKidnapped', 10, 'VideoScene', 1)");
    // Without the world named Fire, MagicWorldEndScene gets a null world while the others keep 1,
    // 2 and 4. The query's quote() makes that null visible, as || with a bare null would turn the
    // whole line null.
    learnerDatabase().execute("delete from Worlds where name = 'Fire'");
    runStep100();
    EXPECT_EQ(rows("select entityId || ' ' || name || ' ' || quote(worldId) from Scenes where entityId > 30 order by "
                   "entityId"),
              (std::vector<std::string>{"121 ZavoCaptureScene 1", "122 MonsterWorldEndScene 2",
                                        "123 MagicWorldEndScene NULL", "124 FireWorldEndScene 4",
                                        "125 LightWorldEndScene 4"}));
}

TEST_F(SceneMigrations, Step100ThatFailsChangesNothing) {
    // Taken away before the snapshots, so the two lists below hold what must still be there after
    // the step was rolled back.
    learnerDatabase().execute("drop table Worlds");
    const std::vector<std::string> scenes = rows("select * from Scenes order by entityId");
    const std::vector<std::string> learnerScenes = rows("select * from StudentScenes order by entityId");
    runStep100();
    EXPECT_EQ(rows("select * from Scenes order by entityId"), scenes);
    EXPECT_EQ(rows("select * from StudentScenes order by entityId"), learnerScenes);
    const std::vector<std::string> lines = logLines();
    // With fewer than two lines size() - 2 would wrap round and index far outside the vector.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Exception not doing anything for now, not committing either!");
    EXPECT_NE(lines.back().find("no such table: worlds"), std::string::npos) << lines.back();
    // Start and end are logged although the step failed in between, so the end line is no proof of
    // success.
    EXPECT_EQ(migratorLines(), (std::vector<std::string>{"#################Start migrating to 100",
                                                         "#################END - Migrating to 100"}));
}

TEST_F(SceneMigrations, Step102RemovesDuplicatesAndFillsInLearnerScenesOnce) {
    // Makes a gap for learner 2, so that the fill-in has a row to insert; it must come back as not
    // started.
    learnerDatabase().execute("delete from StudentScenes where studentId = 2 and sceneId = 5");
    runStep102();
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "deleting any duplicate scenes caused by previously faulty migration",
                              "inserting all new Student scenes",
                              "committing",
                              "DONE All db operation@#$@#$@#$",
                          }));
    EXPECT_EQ(rows("select entityId from Scenes where name = 'RodaruvBoard'"), (std::vector<std::string>{"30"}));
    EXPECT_EQ(rows("select status || ' ' || attempts || ' ' || completedAttempts || ' ' || isCurrent from "
                   "StudentScenes where studentId = 2 and sceneId = 5"),
              (std::vector<std::string>{"NOT_STARTED 0 0 0"}));

    // The state after the first run is the yardstick for the second, which may neither remove nor
    // insert a row.
    const std::vector<std::string> scenes = rows("select * from Scenes order by entityId");
    const std::vector<std::string> learnerScenes = rows("select * from StudentScenes order by entityId");
    runStep102();
    EXPECT_EQ(rows("select * from Scenes order by entityId"), scenes);
    EXPECT_EQ(rows("select * from StudentScenes order by entityId"), learnerScenes);
}

TEST_F(SceneMigrations, Step102ThatFailsChangesNothing) {
    learnerDatabase().execute("drop table Students");
    runStep102();
    // The duplicates are removed before the learners' rows are inserted, so two RodaruvBoard rows
    // after the failure show that the deletion was undone.
    EXPECT_EQ(count("select count(*) from Scenes where name = 'RodaruvBoard'"), 2);
    const std::vector<std::string> lines = logLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Exception not doing anything for now, not committing either!");
}

}  // namespace
