// A learner database that opens cleanly but whose table pages are damaged:
// the launch, or the return to the foreground, finds the damage at its first
// read, keeps the file aside, installs the shipped one, logs out the learner it
// no longer holds, runs the interrupted step again and goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "engine/BoxedString.h"
#include "data/SQLDataStore.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"
#include "engine/AudioPlayer.h"
#include "engine/BackgroundTaskPool.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/KeyListener.h"
#include "engine/NotificationHub.h"
#include "engine/PlatformHarness.h"
#include "engine/SceneDirector.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrameCache.h"
#include "platform/DesktopJavaSide.h"
#include "platform/DesktopPreferenceFile.h"
#include "services/ServerSettings.h"
#include "support/DamagedDatabaseFile.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// The learner list names Maya without making her active, so a launch creates
// her record but logs nobody in by itself.
const char* const kLearnerList = R"([{"name":"Maya","grade":"G2","grade_id":3,"active":false}])";

// One run of the application on a data folder that outlives it, as the
// desktop host makes it.
class AppRun {
public:
    // `shippedFirst`: an asset folder searched before the build's, where a
    // test puts a shipped database of its own.
    explicit AppRun(const std::string& folder, const std::string& shippedFirst = "") {
        EngineFixture::resetEngine();
        PlatformHarness::Config config;
        config.assetRoot = Q2_ASSETS_DIR;
        config.writableDir = folder;
        PlatformHarness::setJavaSideInstaller([folder](const PlatformHarness::Config& c) {
            DesktopJavaSideConfig java;
            java.packageName = c.packageId;
            java.dataFolder = folder;
            java.echoLogToStandardOutput = false;
            DesktopJavaSide::instance().install(java);
        });
        SceneDirector::getInstance()->setOpenGLView(nullptr);
        harness = std::make_unique<PlatformHarness>(config);
        if (!shippedFirst.empty()) FileAccess::getInstance()->addSearchPath(shippedFirst, true);
        DesktopJavaSide::instance().clearLoggedLines();
        started = harness->start(app);
        harness->tickFrames(2);
    }
    ~AppRun() {
        NotificationHub::getInstance()->setRecording(false);
        BackgroundTaskPool::getInstance()->waitUntilIdle();
        EngineThread::runPendingTasks();
        SQLDataStore::closeForTesting();
        SettingsStore::getInstance()->close();
        SpriteFrameCache::getInstance()->reset();
        ServerSettings::destroyInstance();
        LocalizationSystem::destroyInstance();
        AudioPlayer::getInstance()->reset();
        harness.reset();
        PlatformHarness::setJavaSideInstaller(nullptr);
        FileAccess::getInstance()->reset();
        EngineFixture::resetEngine();
    }

    // A line holding every part, in order.
    bool logged(const std::vector<std::string>& parts) const {
        for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
            std::size_t at = 0;
            for (const std::string& part : parts) {
                at = line.find(part, at);
                if (at == std::string::npos) break;
                at += part.size();
            }
            if (at != std::string::npos) return true;
        }
        return false;
    }
    std::string log() const {
        std::string all;
        for (const std::string& line : DesktopJavaSide::instance().loggedLines()) all += line;
        return all;
    }
    // What a back-key press posts with no scene running: the listener is there.
    std::vector<std::string> postsOfABackKeyPress() {
        NotificationHub* hub = NotificationHub::getInstance();
        hub->setRecording(true);
        hub->clearRecordedPosts();
        harness->keyReleased(KeyListener::kKeyBack);
        std::vector<std::string> names;
        for (const auto& post : hub->recordedPosts()) names.push_back(post.name);
        hub->setRecording(false);
        return names;
    }

    GameApplication app;
    std::unique_ptr<PlatformHarness> harness;
    bool started = false;
};

struct DamagedTable {
    const char* table;
    const char* launchStep;  // the launch step whose first read finds it
};

// On the return to the foreground, the first read is the configuration's.
const char* const kForegroundStep = "apply the configuration store";

void PrintTo(const DamagedTable& c, std::ostream* out) { *out << c.table; }

class DamagedDatabaseLaunch : public ::testing::TestWithParam<DamagedTable> {
protected:
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        folder = (fs::temp_directory_path() / ("q2-damaged-launch-" + std::to_string(::getpid()) + "-" + test)).string();
        fs::remove_all(folder);
        fs::create_directories(folder);
        folder += "/";
        DesktopPreferenceFile(folder + DesktopJavaSide::kGlobalStoreFile).set("com.tessavon.students", kLearnerList);
        // The first launch makes Maya's record; she logs in, as a child does
        // on the learner screen.
        AppRun first(folder);
        ASSERT_TRUE(first.started);
        ASSERT_EQ(learners(), std::vector<std::string>{"Maya"});
        Session::getSharedInstance()->beginSessionFor(1, "Maya", "Maya", "");
        // A learner only this database holds, not the learner list.
        addLearner("leo");
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string database() const { return folder + SQLDataStore::kDatabaseFileName; }
    void addLearner(const std::string& login) {
        SqlStatement insert =
            SqlDatabase::open(database()).prepare("insert into Students (firstname, login, gradeId) values (?, ?, 3)");
        insert << login << login;
        insert.execute();
    }
    std::vector<std::string> learners() const {
        std::vector<std::string> logins;
        SqlDatabase::open(database()).prepare("select login from Students order by entityId").forEachRow(
            [&](const SqlRow& row) { logins.push_back(row.getText(0)); });
        return logins;
    }
    std::string integrity() const {
        return SqlDatabase::open(database()).prepare("pragma integrity_check").readText().value_or("");
    }
    std::vector<std::string> keptAside() const {
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("tessavon-db-corrupt-", 0) == 0) kept.push_back(name);
        }
        return kept;
    }
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string storedUsage() const {
        std::string usage;
        DesktopPreferenceFile(folder + DesktopJavaSide::kLocalStoreFile).get("com.tessavon.app.usage", usage);
        return usage;
    }

    // What the player and the store show once the damage was dealt with.
    void expectTheShippedDatabaseInPlaceOf(const std::string& damaged, const std::string& step, const AppRun& run) {
        const std::vector<std::string> kept = keptAside();
        ASSERT_EQ(kept.size(), 1u) << run.log();
        EXPECT_EQ(bytesOf(folder + kept[0]), damaged) << "the damaged file is kept as it was";
        EXPECT_TRUE(run.logged({std::string("The learner database is corrupt (found by the step \"") + step +
                                    "\": database disk image is malformed",
                                "): it is kept as " + folder + kept[0] + " and the shipped database is installed\n"}))
            << run.log();
        EXPECT_EQ(integrity(), "ok");
        // The step ran again on the shipped database: Maya is there afresh,
        // and leo, who was only in the damaged file, is not.
        EXPECT_EQ(learners(), std::vector<std::string>{"Maya"}) << run.log();
        EXPECT_TRUE(run.logged({"The logged-in learner (id 1) is not in the learner database: logged out"})) << run.log();
    }

    std::string folder;
};

TEST_P(DamagedDatabaseLaunch, InstallsTheShippedOneAndCompletesTheLaunch) {
    const std::string damaged = damageTheTablePage(database(), GetParam().table);
    ASSERT_FALSE(damaged.empty());

    AppRun run(folder);
    ASSERT_TRUE(run.started);
    expectTheShippedDatabaseInPlaceOf(damaged, GetParam().launchStep, run);
    // The home found nobody logged in and opened the learner choice over
    // itself, which logged in the one learner left; the back key leaves it.
    EXPECT_EQ(Session::getSharedInstance()->getLoggedInStudentLogin()->text(), "Maya") << run.log();
    EXPECT_EQ(run.postsOfABackKeyPress(), std::vector<std::string>{"trigger_backbutton"}) << run.log();
    EXPECT_EQ(storedUsage(), "2");
}

TEST_P(DamagedDatabaseLaunch, InstallsTheShippedOneOnAReturnToTheForeground) {
    AppRun run(folder);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(Session::getSharedInstance()->isStudentLoggedIn());
    run.harness->enterBackground();
    const std::string damaged = damageTheTablePage(database(), GetParam().table);
    ASSERT_FALSE(damaged.empty());
    DesktopJavaSide::instance().clearLoggedLines();

    run.harness->enterForeground();
    const auto frames = SceneDirector::getInstance()->getTotalFrames();
    run.harness->tickFrames(2);
    EXPECT_EQ(SceneDirector::getInstance()->getTotalFrames(), frames + 2);
    expectTheShippedDatabaseInPlaceOf(damaged, kForegroundStep, run);
    EXPECT_FALSE(Session::getSharedInstance()->isStudentLoggedIn());
}

// The shipped database holds the same damage: the step fails again on it.
TEST_P(DamagedDatabaseLaunch, GoesOnInMemoryWhenTheShippedOneFailsToo) {
    const std::string assets = folder + "assets/";
    fs::create_directories(assets + "Assets/db");
    const std::string shipped = assets + SQLDataStore::kShippedDatabaseAsset;
    fs::copy_file(std::string(Q2_ASSETS_DIR) + "/" + SQLDataStore::kShippedDatabaseAsset, shipped);
    ASSERT_FALSE(damageTheTablePage(shipped, GetParam().table).empty());
    ASSERT_FALSE(damageTheTablePage(database(), GetParam().table).empty());

    AppRun run(folder, assets);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(keptAside().size(), 1u) << run.log();
    EXPECT_TRUE(run.logged({std::string("The step \"") + GetParam().launchStep + "\" stopped: database disk image is malformed"}))
        << run.log();
    EXPECT_TRUE(run.logged({"No learner database could be opened (the installed database failed too: "
                            "database disk image is malformed",
                            "): this run keeps the learners' data in memory only"}))
        << run.log();
    EXPECT_EQ(SQLDataStore::getDatabase().prepare("select file from pragma_database_list where name = 'main'")
                  .readText()
                  .value_or("?"),
              "")
        << "the connection is in memory";
    EXPECT_FALSE(Session::getSharedInstance()->isStudentLoggedIn());
    // The home finds no learner and cannot make one in that store: it says so and stays empty.
    EXPECT_TRUE(run.logged({"The default learner could not be made: "})) << run.log();
    // The launch runs on to the home, where the back key hands over to the launcher.
    EXPECT_EQ(run.postsOfABackKeyPress(), std::vector<std::string>{}) << run.log();
    EXPECT_EQ(storedUsage(), "2");
}

// A database that reads but fails a statement (a column an older tool
// renamed) is no damaged file: the step that fails logs it and the launch
// goes on, on the same file.
class FailingLaunchStep : public DamagedDatabaseLaunch {};

TEST_F(FailingLaunchStep, IsLoggedAndTheLaunchGoesOnWithTheDatabaseInPlace) {
    SqlDatabase::open(database()).execute("alter table Students rename column login to loginName");
    AppRun run(folder);
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.logged({"The step \"apply the configuration store\" stopped: no such column: login",
                            "; the application goes on"}))
        << run.log();
    EXPECT_TRUE(keptAside().empty()) << run.log();
    EXPECT_EQ(SqlDatabase::open(database()).prepare("select count(*) from Students").readInt(), 2)
        << "Maya and leo are still there";
    EXPECT_NE(SceneDirector::getInstance()->getRunningScene(), nullptr) << run.log();
    EXPECT_EQ(storedUsage(), "2");
}

INSTANTIATE_TEST_SUITE_P(Tables, DamagedDatabaseLaunch,
                         ::testing::Values(DamagedTable{"Grades", "apply the configuration store"},
                                           DamagedTable{"Students", "open the learner store"}),
                         [](const ::testing::TestParamInfo<DamagedTable>& info) {
                             return std::string(info.param.table);
                         });

}  // namespace
