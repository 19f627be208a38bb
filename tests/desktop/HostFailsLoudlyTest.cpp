// A game the host was asked for (--board, --level) that cannot be had or
// kept, or any run whose learner store is kept in memory: the host ends with
// exit 1 and one line on standard error, never an abort or exit 0 with an
// empty board, and the learner's files are handled as at launch.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include "HostRun.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"
#include "support/DamagedDatabaseFile.h"

namespace fs = std::filesystem;

namespace {

const int kNobody = 65534;

// A launch that ends before the first frame: the shipped database and the
// migration records are in place, and nobody is logged in yet.
void launchWithoutFrames(const fs::path& data) {
    int code = -1;
    const std::string out = HostRun::run("--data " + data.string() + " --frames 0", &code);
    ASSERT_EQ(code, 0) << out;
}

// A board played for a moment: the learner desktop-learner exists and is logged in.
void playAMoment(const fs::path& data) {
    int code = -1;
    const std::string out = HostRun::run("--data " + data.string() + " --board --frames 3", &code);
    ASSERT_EQ(code, 0) << out;
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int count(const fs::path& database, const std::string& sql) {
    return SqlDatabase::open(database.string()).prepare(sql).readInt().value_or(-1);
}

struct BrokenStore {
    const char* name;
    // Readies the data folder (not made yet) as the fault leaves it; answers
    // the command that runs the host ("" for the test's own user).
    std::function<std::string(const fs::path& data)> prepare;
    const char* game;  // the option that asks for it
    const char* said;  // in the one line on standard error
    std::function<void(const fs::path& data)> after;  // what the folder holds then; may be empty
    const char* neverPrinted = nullptr;                // on standard output; may be null
};

void PrintTo(const BrokenStore& c, std::ostream* out) { *out << c.name; }

class HostGameThatCannotBeKept : public ::testing::TestWithParam<BrokenStore> {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("q2-host-loud-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                            GetParam().name);
        fs::remove_all(root);
        fs::create_directories(root);
        data = root / "data";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    fs::path data;
};

TEST_P(HostGameThatCannotBeKept, EndsWithExitOneAndOneLine) {
    const BrokenStore& c = GetParam();
    const std::string launcher = c.prepare(data);
    if (launcher == "skip") GTEST_SKIP() << "no way to run the host as a user the file is read-only for";
    int code = -1;
    std::string errors;
    const std::string out =
        HostRun::runApart("--data " + data.string() + " " + c.game + " --frames 120", &code, &errors, launcher);
    EXPECT_EQ(code, 1) << out << errors;
    EXPECT_EQ(HostRun::occurrences(errors, "\n"), 1) << errors;
    EXPECT_EQ(errors.rfind("quazzle2-desktop: ", 0), 0u) << errors;
    EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
    EXPECT_EQ(out.find("terminate called"), std::string::npos) << out;
    if (c.neverPrinted != nullptr) {
        EXPECT_EQ(out.find(c.neverPrinted), std::string::npos) << out;
    }
    if (c.after) c.after(data);
}

// No database file can be opened (its path is a folder): the store runs in memory.
std::string storeInMemory(const fs::path& data) {
    fs::create_directories(data / "tessavon-db.sqlite");
    return "";
}
const char* const kStoreInMemory =
    "the learners' data is kept in memory only from now on (no learner database could be opened: there is none at "
    "its path and none could be installed there), so what this run plays would not be kept";

// The learner the host makes needs a table the database lacks.
std::string databaseWithoutATable(const fs::path& data) {
    launchWithoutFrames(data);
    SqlDatabase::open((data / "tessavon-db.sqlite").string()).execute("drop table Curriculums");
    return "";
}

// The host runs as a user for whom the database file is read-only: the
// test's own user, or "nobody" when the test runs as root (whom no mode bit stops).
std::string readOnlyDatabase(const fs::path& data) {
    playAMoment(data);
    fs::copy_file(data / "tessavon-db.sqlite", data.parent_path() / "before.sqlite");
    fs::permissions(data / "tessavon-db.sqlite", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (::geteuid() != 0) return "";
    if (!fs::exists("/usr/bin/setpriv")) return "skip";
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (::chown(entry.path().c_str(), kNobody, kNobody) != 0) return "skip";
    }
    if (::chown(data.c_str(), kNobody, kNobody) != 0 || ::chmod(data.parent_path().c_str(), 0755) != 0) return "skip";
    return "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups";
}

INSTANTIATE_TEST_SUITE_P(
    Host, HostGameThatCannotBeKept,
    ::testing::Values(
        // The run stops at the end of the launch: no game is made in memory.
        BrokenStore{"BoardOnAStoreInMemory", storeInMemory, "--board", kStoreInMemory, {}, "board: "},
        BrokenStore{"LevelOnAStoreInMemory", storeInMemory, "--level TikTokLevel", kStoreInMemory, {}, "level: "},
        // A script may lead through the story to a board.
        BrokenStore{"LaunchOnAStoreInMemory", storeInMemory, "", kStoreInMemory, {}},
        BrokenStore{"BoardOnADatabaseWithoutATable", databaseWithoutATable, "--board",
                    "the board could not be built: no such table: Curriculums", {}},
        BrokenStore{"LevelOnADatabaseWithoutATable", databaseWithoutATable, "--level TikTokLevel",
                    "the level could not be built: no such table: Curriculums", {}},
        // A page no launch step reads, damaged: found when the board is built.
        BrokenStore{"PageDamagedUnderTheBoard",
                    [](const fs::path& data) {
                        playAMoment(data);
                        damageTheTablePage((data / "tessavon-db.sqlite").string(), "SkillTypes");
                        return std::string();
                    },
                    "--board", "the board stopped: the learner database failed, so its play would not be kept",
                    [](const fs::path& data) {
                        int kept = 0;
                        for (const auto& entry : fs::directory_iterator(data)) {
                            kept += entry.path().filename().string().rfind("tessavon-db-corrupt-", 0) == 0;
                        }
                        EXPECT_EQ(kept, 1) << "the damaged file is kept aside, as at launch";
                        EXPECT_EQ(count(data / "tessavon-db.sqlite", "select count(*) from Students"), 0)
                            << "the shipped database is in its place";
                    }},
        BrokenStore{"ReadOnlyDatabaseFile", readOnlyDatabase, "--board",
                    "the board stopped: the learner database failed, so its play would not be kept (attempt to write a "
                    "readonly database",
                    [](const fs::path& data) {
                        EXPECT_EQ(fileBytes(data / "tessavon-db.sqlite"), fileBytes(data.parent_path() / "before.sqlite"));
                    }},
        // Settings read as defaults and cannot be written: nobody can be logged in.
        BrokenStore{"SettingsFileThatIsNotADatabase",
                    [](const fs::path& data) {
                        fs::create_directories(data);
                        std::ofstream(data / "settings.sqlite") << std::string(4096, 'x');
                        return std::string();
                    },
                    "--board",
                    "the learner \"desktop-learner\" (id 1) could not be logged in: the settings cannot be written",
                    {}}),
    [](const ::testing::TestParamInfo<BrokenStore>& info) { return std::string(info.param.name); });

}  // namespace
