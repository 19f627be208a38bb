// The desktop host started on the data folder of a device that last ran a
// release from before the curricula: the launch migrates the database and
// the learner who was playing is still the one logged in.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "HostRun.h"
#include "app/Session.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"
#include "engine/FileAccess.h"
#include "engine/SettingsStore.h"
#include "platform/DesktopJavaSide.h"
#include "platform/DesktopPreferenceFile.h"

namespace {

std::string runHostOn(const std::filesystem::path& data, int* exitCode) {
    std::string command = std::string(Q2_DESKTOP_BINARY) + " --assets " + Q2_ASSETS_DIR + " --data " + data.string() +
                          " --frames 3 2>&1";
    return HostRun::outputOf(command, exitCode);
}

class MigratedLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::filesystem::temp_directory_path() / ("q2-migrated-host-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);

        std::ifstream in(std::string(Q2_TESTS_DIR) + "/data/migrations/fixtures/pre48_learner_database.sql");
        std::stringstream script;
        script << in.rdbuf();
        SqlDatabase old = SqlDatabase::open((data / "tessavon-db.sqlite").string());
        ASSERT_EQ(sqlite3_exec(old.handle(), script.str().c_str(), nullptr, nullptr, nullptr), SQLITE_OK);

        // Mia was playing when the device was updated.
        withSettingsOf(data, [] { Session::getSharedInstance()->beginSessionFor(1, "Mia", "Mia", "Mia"); });
    }
    void TearDown() override { std::filesystem::remove_all(data); }

    template <class F>
    static void withSettingsOf(const std::filesystem::path& folder, F&& use) {
        FileAccess::getInstance()->setWritablePath(folder.string());
        SettingsStore::getInstance()->close();
        use();
        SettingsStore::getInstance()->close();
    }
    std::string setting(const std::string& key) const {
        std::string value;
        withSettingsOf(data, [&] { value = SettingsStore::getInstance()->getStringForKey(key, "<none>"); });
        return value;
    }
    int count(const std::string& sql) const {
        return SqlDatabase::open((data / "tessavon-db.sqlite").string()).prepare(sql).readInt().value_or(-1);
    }

    std::filesystem::path data;
};

TEST_F(MigratedLaunch, MigratesTheOldDatabaseAndKeepsThePlayingLearnerLoggedIn) {
    int code = -1;
    std::string out = runHostOn(data, &code);
    ASSERT_EQ(code, 0) << out;

    std::size_t position = 0;
    for (const char* step : {"48", "51", "59", "60", "70", "80", "100", "102", "106", "130"}) {
        const std::string hashes = std::string(step).size() == 2 ? "######################" : "";
        for (const std::string& line : {"[AppMigrator_Android] #################Start migrating to " + std::string(step) + hashes,
                                        "[AppMigrator_Android] #################END - Migrating to " + std::string(step) + hashes}) {
            const std::size_t found = out.find(line + "\n", position);
            ASSERT_NE(found, std::string::npos) << line << "\n" << out;
            position = found + line.size();
        }
    }
    // The migrations ran before the store was opened.
    EXPECT_LT(out.find("Start migrating to 48"), out.rfind("Final Database Path"));

    EXPECT_EQ(setting("studentId"), "1");
    EXPECT_EQ(setting("studentLogin"), "Mia");
    EXPECT_EQ(count("select count(*) from Students"), 2);
    EXPECT_EQ(count("select sum(totalCandies) from Students"), 1325);
    EXPECT_EQ(count("select count(*) from Curriculums"), 2);
    EXPECT_EQ(count("select count(*) from Domains where code in ('FD', 'GEOMETRY')"), 2);
    EXPECT_EQ(count("select count(*) from Skills where code = 'TAB_20'"), 1);

    std::string learners;
    ASSERT_TRUE(DesktopPreferenceFile((data / DesktopJavaSide::kGlobalStoreFile).string())
                    .get("com.tessavon.students", learners));
    EXPECT_NE(learners.find(R"("name":"Mia","grade":"G3","grade_id":3,"active":true)"), std::string::npos) << learners;
    EXPECT_NE(learners.find(R"("name":"Leo","grade":"G1","grade_id":1,"active":false)"), std::string::npos) << learners;

    // The next start has nothing left to migrate.
    out = runHostOn(data, &code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(out.find("Start migrating to"), std::string::npos) << out;
    EXPECT_EQ(setting("studentLogin"), "Mia");
}

// An old database that step 48 cannot migrate: the shipped database is
// installed, and the learner the settings kept logged in is not in it.
TEST_F(MigratedLaunch, AReplacedDatabaseLogsOutTheLearnerItNoLongerHolds) {
    SqlDatabase::open((data / "tessavon-db.sqlite").string()).execute("drop table Grade_Skills");
    int code = -1;
    const std::string out = runHostOn(data, &code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("Migration step 48 failed: the learner database is kept as"), std::string::npos) << out;
    // Nobody is left: the home makes its default learner and logs it in.
    EXPECT_EQ(count("select count(*) from Students"), 1);
    EXPECT_EQ(setting("studentId"), "1") << out;
    EXPECT_EQ(setting("studentLogin"), "learner");
    EXPECT_NE(out.find("The logged-in learner (id 1) is not in the learner database: logged out"), std::string::npos);
}

}  // namespace
