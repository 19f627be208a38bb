// The learner's data across launches of the built host, on data folders as a
// newcomer, a crash or a bad copy leaves them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HostRun.h"
#include "app/Session.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"
#include "engine/FileAccess.h"
#include "engine/SettingsStore.h"
#include "platform/DesktopJavaSide.h"
#include "platform/DesktopPreferenceFile.h"
#include "support/DamagedDatabaseFile.h"

namespace fs = std::filesystem;

namespace {

std::string runHostIn(const fs::path& folder, const std::string& arguments, int* exitCode) {
    return HostRun::runIn(folder.string(), arguments, exitCode);
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void overwrite(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Gives each test a folder of its own and lets it look at or change, from the test process, what
// one launch of the host left there before the next launch starts. The helpers open the same
// database and settings files as the host, so they are used between launches and not during one.
class HostLearnerData : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test runs apart, the test name keeps tests apart. The name
        // of a parameterised test holds a slash, as in "IsRefusedWithOneLine/AFile", so this can
        // be two nested folders.
        root = fs::temp_directory_path() / ("q2-host-data-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        // The data folder is only named here, not made: a test's first launch meets a path that
        // does not exist, unless the test creates it.
        data = root / "data";
    }
    // The settings store is shared by the whole test process, so it is pointed away from the data
    // folder and closed before its files are deleted.
    void TearDown() override {
        FileAccess::getInstance()->setWritablePath(root.string());
        SettingsStore::getInstance()->close();
        fs::remove_all(root);
    }

    // A launch from `root` with the data folder named relative to it.
    std::string launch(const std::string& more = "") {
        // `more` comes last on the command line, after the fixed three frames; a test that needs
        // another frame count or asset folder calls runHostIn itself. The exit code is also left
        // in the member for the test to read.
        const std::string out =
            runHostIn(root, std::string("--assets ") + Q2_ASSETS_DIR + " --data data --frames 3 " + more, &exitCode);
        EXPECT_EQ(exitCode, 0) << out;
        EXPECT_EQ(out.find("terminate called"), std::string::npos) << out;
        return out;
    }
    fs::path database() const { return data / "tessavon-db.sqlite"; }
    // Writes the row directly, as no host runs at this moment. The login serves as first name too,
    // and the database assigns the id: after a first launch, whose default learner has id 1, the
    // next one added gets 2.
    void addLearner(const std::string& login) {
        SqlStatement insert = SqlDatabase::open(database().string())
                                  .prepare("insert into Students (firstname, login, gradeId) values (?, ?, 3)");
        insert << login << login;
        insert.execute();
    }
    std::vector<std::string> learners() const {
        std::vector<std::string> logins;
        // Ordering by id gives the order of insertion, which lets the tests compare the whole list
        // at once.
        SqlDatabase::open(database().string()).prepare("select login from Students order by entityId").forEachRow(
            [&](const SqlRow& row) { logins.push_back(row.getText(0)); });
        return logins;
    }
    // The worlds come with the shipped database, so the count tells it from an empty one: the
    // tests expect 4. A query without a value gives -1, which matches no real count.
    int worlds() const {
        return SqlDatabase::open(database().string()).prepare("select count(*) from Worlds").readInt().value_or(-1);
    }
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        // The data folder must exist, since the iterator throws on a missing one. Names come in no
        // fixed order, so a test that expects several should not compare them as a list without
        // sorting.
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }
    template <class F>
    void withSettings(F&& use) const {
        // The store is closed after the path is set, so that `use` opens the settings of this data
        // folder and not ones still open from before. The second close lets go of the file before
        // the next launch of the host.
        FileAccess::getInstance()->setWritablePath(data.string());
        SettingsStore::getInstance()->close();
        use();
        SettingsStore::getInstance()->close();
    }
    std::string loggedInLogin() const {
        std::string login;
        // The fallback is a text no test uses as a login, so a missing entry shows up as a
        // mismatch.
        withSettings([&] { login = SettingsStore::getInstance()->getStringForKey("studentLogin", "<none>"); });
        return login;
    }

    fs::path root;
    fs::path data;
    int exitCode = -1;
};

// The README's run command passes a relative data folder.
TEST_F(HostLearnerData, ARelativeDataFolderKeepsTheLearnersAcrossLaunches) {
    launch();
    // The second launch must name the absolute path although it was given only "data". The
    // expected path is made canonical because the temporary folder may itself be reached through a
    // symbolic link.
    EXPECT_NE(launch().find("Final Database Path " + fs::weakly_canonical(database()).string()), std::string::npos);
    addLearner("mia");
    launch();
    addLearner("leo");
    launch();
    // The first launch's home made its default learner.
    EXPECT_EQ(learners(), (std::vector<std::string>{"learner", "mia", "leo"}));
    // The hyphen matters: "tessavon-db.sqlite" does not start with this prefix, while a copy set
    // aside as "tessavon-db-corrupt-..." does. An empty result means no launch replaced the
    // database.
    EXPECT_TRUE(filesStartingWith("tessavon-db-").empty());
}

// The ending of a temporary file whose writer no longer runs.
std::string endedWritersTemporary() {
    // The child ends at once and waitpid reaps it; unreaped, it would remain as a zombie whose id
    // still counts as a process. With the id 4321 the ending is ".tmp.4321.0". _exit keeps the
    // child from running the exit handlers it copied from the test.
    const pid_t killed = fork();
    if (killed == 0) _exit(0);
    int status = 0;
    waitpid(killed, &status, 0);
    return ".tmp." + std::to_string(killed) + ".0";
}

// A host killed while it rewrote a store or installed the database leaves its
// temporary file behind; the next launch removes those of processes that
// ended, and only those.
TEST_F(HostLearnerData, ALaunchRemovesTheTemporariesOfWritesThatWereKilled) {
    const std::string ended = endedWritersTemporary();
    // The test's own process id stands for a writer that is still at work, as it surely runs
    // during the launch.
    const std::string running = ".tmp." + std::to_string(::getpid()) + ".0";
    fs::create_directories(data);
    // Four files are laid out, three of ended writers and one of a running one, which is why three
    // removals are expected in the output below.
    for (const std::string& name : {"tessavon-db.sqlite" + ended, "java_local_store.prefs" + ended,
                                    "java_global_store.prefs" + ended, "java_local_store.prefs" + running}) {
        overwrite(data / name, "half written");
    }
    const std::string out = launch();
    EXPECT_EQ(filesStartingWith("tessavon-db.sqlite.tmp."), std::vector<std::string>{});
    EXPECT_EQ(filesStartingWith("java_global_store.prefs.tmp."), std::vector<std::string>{});
    EXPECT_EQ(filesStartingWith("java_local_store.prefs.tmp."), std::vector<std::string>{"java_local_store.prefs" + running})
        << "a writer that still runs may yet rename its file";
    EXPECT_EQ(occurrences(out, "left by a write that did not end"), 3) << out;
    EXPECT_EQ(worlds(), 4) << "the database was installed whole";
}

// The same on a folder launched before: a killed host's install or new
// settings file may have lost to another host's, which is in place.
TEST_F(HostLearnerData, ALaunchOnAFolderUsedBeforeRemovesTheTemporariesOfWritesThatWereKilled) {
    // This launch puts a real database and real settings in place, so the leftovers lie beside
    // finished files this time.
    launch();
    const std::string ended = endedWritersTemporary();
    for (const std::string& name : {"tessavon-db.sqlite" + ended, "settings.sqlite" + ended}) {
        overwrite(data / name, "half written");
    }
    const std::string out = launch();
    EXPECT_EQ(filesStartingWith("tessavon-db.sqlite.tmp."), std::vector<std::string>{});
    EXPECT_EQ(filesStartingWith("settings.sqlite.tmp."), std::vector<std::string>{});
    EXPECT_EQ(occurrences(out, "left by a write that did not end"), 2) << out;
    EXPECT_EQ(learners(), std::vector<std::string>{"learner"}) << "the database in place is kept";
}

// The launch's writes wait for its first frame; a run of no frame still
// leaves them on disk when it exits.
TEST_F(HostLearnerData, ARunOfNoFrameKeepsWhatItsLaunchWrote) {
    // Runs the host directly, since launch() always asks for three frames.
    const std::string out =
        runHostIn(root, std::string("--assets ") + Q2_ASSETS_DIR + " --data data --frames 0", &exitCode);
    ASSERT_EQ(exitCode, 0) << out;
    EXPECT_EQ(worlds(), 4);
    EXPECT_EQ(SqlDatabase::open(database().string()).prepare("select count(*) from Users").readInt(), 1)
        << "the parent account the launch made";
    // The preference file is plain key=value text, so the key can be looked for in its raw bytes.
    EXPECT_NE(fileBytes(data / "java_local_store.prefs").find("com.tessavon.app.usage="), std::string::npos);
}

// A first run killed in its first tenth of a second has stored the parent
// account but not yet its password's hash: the next launch makes the hash.
TEST_F(HostLearnerData, ALaunchMakesTheHashAKilledFirstRunLeftOut) {
    launch();
    // A missing hash reads as "NULL" and a missing account as "<no account>", so a failed check
    // shows which of the two it met. It opens the database anew at each call and so sees what the
    // latest launch wrote.
    auto password = [this] {
        return SqlDatabase::open(database().string())
            .prepare("select ifnull(password, 'NULL') from Users")
            .readText()
            .value_or("<no account>");
    };
    ASSERT_EQ(password().rfind("$argon2", 0), 0u) << "a whole first run stores the hash";
    SqlDatabase::open(database().string()).execute("update Users set password = NULL");  // as the killed run left it
    const std::string out = launch();
    EXPECT_EQ(occurrences(out, "The parent account has no password hash: a new one is made"), 1) << out;
    EXPECT_EQ(password().rfind("$argon2", 0), 0u) << password();
    launch();
    // Still one row after a further launch: the new hash went into the existing account and no
    // second account was added.
    EXPECT_EQ(SqlDatabase::open(database().string()).prepare("select count(*) from Users").readInt(), 1);
}

TEST_F(HostLearnerData, TheDefaultAssetFolderIsTheBuildsFromAnyWorkingFolder) {
    // No --assets is given and the host runs in the source folder, so the assets can only come
    // from its built-in default. The data folder is absolute here because the working folder is
    // not `root`.
    const std::string out = runHostIn(Q2_SOURCE_DIR, "--data " + data.string() + " --frames 2", &exitCode);
    ASSERT_EQ(exitCode, 0) << out;
    EXPECT_EQ(worlds(), 4) << "the curriculum came from the generated database";
}

TEST_F(HostLearnerData, ARelativeAssetFolderServesTheSpriteSheets) {
    const fs::path assets(Q2_ASSETS_DIR);
    // The host runs in the parent of the asset folder and gets just the folder's last name: for
    // /build/assets it runs in /build with "--assets assets".
    const std::string out = runHostIn(assets.parent_path(),
                                      "--assets " + assets.filename().string() + " --data " + data.string() +
                                          " --frames 2",
                                      &exitCode);
    ASSERT_EQ(exitCode, 0) << out;
    // A sheet that fails to load leaves the exit code at 0, so the output is searched for the
    // complaint and for the names of two sheets.
    EXPECT_EQ(out.find("malformed sprite sheet"), std::string::npos) << out;
    EXPECT_EQ(out.find("geometry.plist"), std::string::npos) << out;
    EXPECT_EQ(out.find("fractions.plist"), std::string::npos) << out;
}

TEST_F(HostLearnerData, AnAssetFolderWithoutTheShippedDatabaseIsRefused) {
    // One folder exists but lacks the generated database, the other does not exist at all; both
    // must give the same answer.
    for (const std::string& assets : {std::string(Q2_SOURCE_DIR) + "/assets", (root / "nowhere").string()}) {
        SCOPED_TRACE(assets);
        const std::string out = runHostIn(root, "--assets " + assets + " --data data --frames 2", &exitCode);
        EXPECT_EQ(exitCode, 2);
        // Comparing the whole output, not a part of it, shows that the host stopped before it
        // printed anything else.
        EXPECT_EQ(out, "quazzle2-desktop: the asset folder " + assets +
                           " holds no Assets/db/tessavon-db.sqlite (the build generates the assets in " +
                           Q2_ASSETS_DIR + ")\n");
        EXPECT_FALSE(fs::exists(database())) << "no empty learner database is left behind";
    }
}

// A --data value the host turns down, with the exit code and a part of the line it prints. The
// value comes from a function because the cases are built when the tests are registered, before
// SetUp() has made `root`; the function also creates the file or folder the case needs.
struct DataFolderCase {
    const char* name;
    std::function<std::string(const fs::path& root)> folder;  // the --data value
    int exitCode;
    const char* message;
};

// GoogleTest finds this overload by the type of its argument and prints the case's name; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const DataFolderCase& c, std::ostream* out) { *out << c.name; }

// HostLearnerData already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class HostDataFolder : public HostLearnerData, public ::testing::WithParamInterface<DataFolderCase> {};

TEST_P(HostDataFolder, IsRefusedWithOneLine) {
    const std::string folder = GetParam().folder(root);
    // The quotes keep an empty value as an argument of its own, so the "Empty" case reaches the
    // host as --data '' and not as a --data with nothing after it.
    const std::string out = runHostIn(root, "--assets " + std::string(Q2_ASSETS_DIR) + " --data '" + folder + "'", &exitCode);
    EXPECT_EQ(exitCode, GetParam().exitCode) << out;
    EXPECT_EQ(occurrences(out, "\n"), 1) << out;
    EXPECT_NE(out.find(GetParam().message), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Host, HostDataFolder,
    ::testing::Values(
        DataFolderCase{"Empty", [](const fs::path&) { return std::string(); }, 2, "--data wants a folder"},
        DataFolderCase{"AFile",
                       [](const fs::path& root) {
                           overwrite(root / "notes.txt", "not a folder");
                           return (root / "notes.txt").string();
                       },
                       2, "is a file, not a folder"},
        DataFolderCase{"Unwritable",
                       [](const fs::path& root) {
                           // Root writes anywhere but in the kernel's own folders.
                           if (::geteuid() == 0) return std::string("/sys");
                           // Mode 0555 lets the folder be listed and entered but not written to.
                           // TearDown() can still remove it, as it is empty and its parent is
                           // writable.
                           fs::create_directories(root / "locked");
                           ::chmod((root / "locked").c_str(), 0555);
                           return (root / "locked").string();
                       },
                       1, "cannot be written"}),
    [](const ::testing::TestParamInfo<DataFolderCase>& info) { return std::string(info.param.name); });

// The Java side's store file as a crash, a full disk or a bad copy leaves it.
struct DamagedStore {
    // Becomes the end of the test's name, so it must be unique in its suite and hold only letters,
    // digits and underscores.
    const char* name;
    // Gets the bytes a finished launch stored and returns those to put in their place.
    std::function<std::string(const std::string& stored)> damage;
};

void PrintTo(const DamagedStore& c, std::ostream* out) { *out << c.name; }

class HostDamagedStore : public HostLearnerData, public ::testing::WithParamInterface<DamagedStore> {};

// Damages the store between two launches and expects the database to stay as it was: mia, added by
// the test and in no shipped file, would be lost if the host installed the shipped database again.
TEST_P(HostDamagedStore, KeepsTheLearnerDatabaseAsItIs) {
    launch();
    addLearner("mia");
    const fs::path store = data / DesktopJavaSide::kLocalStoreFile;
    overwrite(store, GetParam().damage(fileBytes(store)));

    const std::string out = launch();
    // The first launch's home made its default learner.
    EXPECT_EQ(learners(), (std::vector<std::string>{"learner", "mia"})) << out;
    EXPECT_TRUE(filesStartingWith("tessavon-db-failed").empty()) << out;
    EXPECT_EQ(out.find("failed"), std::string::npos) << out;
    std::vector<std::string> warnings;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("is not an escaped key=value line") != std::string::npos) warnings.push_back(line);
    }
    // The set drops repeated lines, so the sizes differ as soon as one warning is printed twice:
    // three warnings with one repeated give 2 against 3. No warning at all passes too, which the
    // empty store needs.
    EXPECT_EQ(std::set<std::string>(warnings.begin(), warnings.end()).size(), warnings.size())
        << "each damaged line is reported once\n" << out;

    // What the damage left out is not written back: the next launch is quiet.
    const std::string next = launch();
    EXPECT_EQ(occurrences(next, "is not an escaped key=value line"), 0) << next;
    EXPECT_EQ(occurrences(next, "Start migrating"), 0) << next;
    EXPECT_EQ(learners(), (std::vector<std::string>{"learner", "mia"}));
}

INSTANTIATE_TEST_SUITE_P(
    Host, HostDamagedStore,
    ::testing::Values(DamagedStore{"Truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
                      DamagedStore{"Empty", [](const std::string&) { return std::string(); }},
                      DamagedStore{"RandomBytes",
                                   [](const std::string& s) {
                                       // The fixed seed gives the same bytes on every run and
                                       // platform, so a failure can be repeated. Only the size
                                       // follows the stored file.
                                       std::mt19937 random(7);
                                       std::string bytes(s.size(), '\0');
                                       for (char& c : bytes) c = static_cast<char>(random() & 0xff);
                                       return bytes;
                                   }}),
    [](const ::testing::TestParamInfo<DamagedStore>& info) { return std::string(info.param.name); });

// A way to spoil the database file, and whether the host must then keep the spoiled file beside
// the new one.
struct DamagedDatabase {
    const char* name;
    // The bytes to store in place of the database at `path`, which holds `stored`.
    std::function<std::string(const fs::path& path, const std::string& stored)> damage;
    // False only for the file of zero bytes, which holds nothing worth keeping.
    bool keptAside;
};

void PrintTo(const DamagedDatabase& c, std::ostream* out) { *out << c.name; }

class HostDamagedDatabase : public HostLearnerData, public ::testing::WithParamInterface<DamagedDatabase> {};

// Logs mia in, spoils the database and launches again. The login is kept in the settings, which
// stay whole, so after the replacement it points to a learner the new database lacks; the host has
// to notice this and log her out before the home makes its default learner.
TEST_P(HostDamagedDatabase, IsReplacedByTheShippedOneAndTheLearnerLoggedOut) {
    launch();
    addLearner("mia");
    // The first launch's home made its default learner (id 1): mia is id 2.
    withSettings([] { Session::getSharedInstance()->beginSessionFor(2, "mia", "mia", "mia"); });
    // This launch on the whole database shows that the login lasts, so losing it later is due to
    // the damage.
    launch();
    ASSERT_EQ(loggedInLogin(), "mia");
    // The function gets the path as well as the bytes because the "StudentsPage" case works on the
    // file itself; the others only compute new bytes from the old ones or ignore them.
    const std::string damaged = GetParam().damage(database(), fileBytes(database()));
    overwrite(database(), damaged);

    const std::string out = launch();
    EXPECT_EQ(worlds(), 4) << out;
    // mia is gone; the home of the shipped database makes its default learner anew.
    EXPECT_EQ(learners(), std::vector<std::string>{"learner"});
    EXPECT_EQ(loggedInLogin(), "learner") << out;
    EXPECT_NE(out.find("The logged-in learner (id 2) is not in the learner database: logged out"), std::string::npos)
        << out;
    const std::vector<std::string> kept = filesStartingWith("tessavon-db-corrupt-");
    if (GetParam().keptAside) {
        ASSERT_EQ(kept.size(), 1u) << out;
        // The copy must match the damaged file byte for byte, so nothing may be repaired or
        // written in it before it is moved aside.
        EXPECT_EQ(fileBytes(data / kept[0]), damaged);
        EXPECT_NE(out.find("it is kept as " + (data / kept[0]).string()), std::string::npos) << out;
    } else {
        EXPECT_TRUE(kept.empty());
    }

    // Every later launch opens the installed database.
    addLearner("leo");
    launch();
    // Beside the home's default learner.
    EXPECT_EQ(learners(), (std::vector<std::string>{"learner", "leo"}));
    // The number of kept files has not grown, so the later launch found the installed database
    // sound and did not replace it again.
    EXPECT_EQ(filesStartingWith("tessavon-db-corrupt-").size(), kept.size());
}

// The cases differ in when the damage shows. SQLite takes a file of zero bytes for a new, empty
// database, so opening it raises no error, while 8192 letters are refused as no database as soon
// as they are read.
INSTANTIATE_TEST_SUITE_P(
    Host, HostDamagedDatabase,
    ::testing::Values(
        DamagedDatabase{"NotADatabase", [](const fs::path&, const std::string&) { return std::string(8192, 'x'); },
                        true},
        DamagedDatabase{"Truncated",
                        [](const fs::path&, const std::string& s) { return s.substr(0, s.size() / 3); }, true},
        DamagedDatabase{"ZeroBytes", [](const fs::path&, const std::string&) { return std::string(); }, false},
        // Opens cleanly; the check of the logged-in learner reads the page.
        DamagedDatabase{"StudentsPage",
                        [](const fs::path& path, const std::string&) {
                            return damageTheTablePage(path.string(), "Students");
                        },
                        true}),
    [](const ::testing::TestParamInfo<DamagedDatabase>& info) { return std::string(info.param.name); });

// The learner list makes the configuration step read the Grades table.
TEST_F(HostLearnerData, ADamagedGradesPageIsReplacedAndTheLaunchCompletes) {
    launch();
    // Written after a launch has made the folder and its stores. The next launch reads the list
    // and adds Maya, which proves that the step works on a whole database before its page is
    // damaged.
    DesktopPreferenceFile(data / DesktopJavaSide::kGlobalStoreFile)
        .set("com.tessavon.students", R"([{"name":"Maya","grade":"G2","grade_id":3,"active":true}])");
    launch();
    // Beside the default learner the first launch's home made.
    ASSERT_EQ(learners(), (std::vector<std::string>{"learner", "Maya"}));
    // leo exists only in this database and not in the learner list, so he is the one whose absence
    // later shows that the file was replaced.
    addLearner("leo");
    const std::string damaged = damageTheTablePage(database().string(), "Grades");
    // An empty result would mean there are no damaged bytes to compare with, so the test stops
    // here.
    ASSERT_FALSE(damaged.empty());

    const std::string out = launch();
    const std::vector<std::string> kept = filesStartingWith("tessavon-db-corrupt-");
    ASSERT_EQ(kept.size(), 1u) << out;
    EXPECT_EQ(fileBytes(data / kept[0]), damaged);
    EXPECT_NE(out.find("The learner database is corrupt (found by the step \"apply the configuration store\""),
              std::string::npos)
        << out;
    // The step ran again on the shipped database: Maya is there afresh, and
    // the home, finding her, makes no default learner.
    EXPECT_EQ(learners(), std::vector<std::string>{"Maya"}) << out;
    EXPECT_EQ(loggedInLogin(), "Maya") << out;
    launch();
    // Still the one copy from before: the launch on the replaced database set nothing more aside.
    EXPECT_EQ(filesStartingWith("tessavon-db-corrupt-").size(), 1u);
}

// Touches count y from the top of the screen and the scene counts it from the bottom. The scene is
// 618 high here, so y 20 becomes 598 and y 41 becomes 577, while x stays as it is.
TEST_F(HostLearnerData, EveryTouchOfTheScriptLogsWhereItLandedAndWhoTookIt) {
    fs::create_directories(data);
    // A run of three frames has the frames 0 to 2, so the second touch falls on the last one. The
    // comment line between them must be skipped, which leaves two log lines.
    overwrite(root / "taps.txt", "1 touch 10.5 20\n# a comment\n2 touch 1007 41\n");
    const std::string out = launch("--script taps.txt");
    EXPECT_EQ(occurrences(out, "[DesktopHost] frame "), 2) << out;
    // The home the launch opens takes no touch in its corner; the skill review
    // of the learner it makes, over it from the next frame, takes the second
    // on its "Go!" button.
    EXPECT_NE(out.find("[DesktopHost] frame 1: touch at (10.5, 20.0) on the screen, (10.5, 598.0) in the scene: no "
                       "node took it\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("[DesktopHost] frame 2: touch at (1007.0, 41.0) on the screen, (1007.0, 577.0) in the scene: "
                       "taken by IconWithText name=\"\" tag=999 "),
              std::string::npos)
        << out;
}

// Each script must be turned down before the run begins: the whole output is compared, so a single
// line printed by the launch would fail the test.
TEST_F(HostLearnerData, ABadScriptIsRefusedNamingItsLine) {
    fs::create_directories(root / "scripts");
    overwrite(root / "late.txt", "1 key 6\n9 key 6\n");
    // A touch takes two numbers, x and y, so the 3 is left over and must be reported, not ignored.
    overwrite(root / "trailing.txt", "1 touch 1 2 3\n");
    struct Case {
        const char* script;
        const char* message;
    };
    // The script names are relative to `root`, the working folder of the run, and the messages
    // repeat them as given. "scripts" is a folder, a path that exists but cannot be read as a
    // file.
    for (const Case& c : {Case{"scripts", "quazzle2-desktop: the script scripts is not a file that can be read\n"},
                          Case{"late.txt", "quazzle2-desktop: late.txt: script line 2: frame 9 comes after the last "
                                           "frame of the run (4; --frames 5)\n"},
                          Case{"trailing.txt", "quazzle2-desktop: trailing.txt: script line 1: unexpected \"3\" after "
                                               "the touch event\n"}}) {
        SCOPED_TRACE(c.script);
        const std::string out = runHostIn(root, std::string("--data data --frames 5 --script ") + c.script, &exitCode);
        EXPECT_EQ(exitCode, 2);
        EXPECT_EQ(out, c.message);
    }
}

}  // namespace
