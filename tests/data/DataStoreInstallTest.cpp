// Installing the shipped database, opening the shared connection and
// bootstrapping every table, on real files in a temporary data folder.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>


#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "DataStoreFixture.h"
#include "data/SQLDataStore.h"
#include "data/SQLSchema.h"
#include "data/sql/SqlException.h"
#include "data/sql/SqlResultException.h"
#include "data/sql/SqlStatement.h"
#include "engine/EpochClock.h"
#include "engine/FileAccess.h"
#include "engine/WriteBatch.h"

namespace {

// Starts the learner data store on real files in a temporary folder and checks what ends up on
// disk, in memory and in the log. The usual path is to prepare the folder or the shipped copy,
// open the store, then look through the shared connection, the file's bytes and the logged lines.
// Hand-inserted rows act as markers that tell a kept database from a replaced one. Later tests
// fork real processes to contend for the folder lock, or open the store inside a WriteBatch, whose
// end is the moment the file appears. The store, its counters and its clock are shared by the
// whole process, so tests compare counter differences and put back what they change.
const std::set<std::string> kAllTables = {
    "Curriculums",       "Grades",        "Grade_Skills",      "Domains",          "Topics",
    "Skills",            "SkillTypes",    "ParallelSkillTypes", "ResultTypes",     "ResultSubTypes",
    "TopicResultSubTypes", "Worlds",      "Scenes",            "Users",            "Students",
    "StudentDomains",    "StudentResultTypes", "StudentSkillSummaries", "StudentWorlds", "StudentScenes",
    "StudentLevels",     "GamePlays",     "GamePlaySkills",    "GamePlayEquations", "GameLogs",
    "UserEmailLogs"};

// Declared ahead of its definition because the fresh-install test below already compares whole
// files.
std::string fileBytes(const std::string& path);

class DataStoreInstallTest : public DataStoreFixture {
protected:
    // Leaves out SQLite's own tables, such as sqlite_sequence, which come and go with
    // AUTOINCREMENT columns and would upset the comparison with kAllTables. Returning a set makes
    // the order of creation irrelevant.
    std::set<std::string> tablesOf(SqlDatabase db) {
        std::set<std::string> names;
        db.prepare("select name from sqlite_master where type = 'table' and name not like 'sqlite_%'") >>
            [&](const SqlRow& row) { names.insert(row.getText(0)); };
        return names;
    }
    int learnerCount() {
        // Goes through the shared connection, so it counts in whichever database the store uses at
        // that moment, file or memory. The fallback of -1 keeps a query without a value from
        // passing for an empty table.
        return SQLDataStore::getDatabase().prepare("select count(*) from Students").readInt().value_or(-1);
    }
    // Writes the bare Students row without the store's facades, so the learner has no worlds,
    // levels or domains. That is enough for a marker: the row is still there if the file was kept
    // and gone if it was replaced.
    void insertLearnerByHand(const std::string& login) {
        SqlStatement insert = SQLDataStore::getDatabase().prepare("insert into Students (login) values (?)");
        insert << login;
        insert.execute();
    }
    // A database that predates the e-mail log: every table but UserEmailLogs.
    void writeOlderDatabase() {
        SqlDatabase old = SqlDatabase::open(databasePath());
        for (const char* sql : SQLSchema::kAll) {
            // Matches on the statement's text, so an index on UserEmailLogs is skipped together
            // with its table; creating the index alone would fail for want of the table.
            if (std::string(sql).find("UserEmailLogs") == std::string::npos) old.execute(sql);
        }
        // The marker login lets a test tell this file from a freshly installed copy, which has no
        // learners.
        old.execute("insert into Students (login) values ('older')");
    }
};

TEST_F(DataStoreInstallTest, FirstStartInstallsTheShippedCopyAndLogsItsPath) {
    // Makes sure the file found after the opening was put there by this start.
    ASSERT_FALSE(std::filesystem::exists(databasePath()));
    openShippedStore();

    EXPECT_TRUE(std::filesystem::exists(databasePath()));
    EXPECT_TRUE(logged("Final Database Path " + databasePath()));
    EXPECT_EQ(tablesOf(SQLDataStore::getDatabase()), kAllTables);
    EXPECT_EQ(SQLDataStore::getDatabase().prepare("select count(*) from Worlds").readInt(), 4) << "the curriculum came along";
    EXPECT_EQ(learnerCount(), 0);
}

// The shipped copy holds every table and index the bootstrap makes, so the
// first start writes nothing after the copy.
TEST_F(DataStoreInstallTest, TheBootstrapOfAFreshInstallWritesNothing) {
    openShippedStore();
    // The connection is closed first so that the comparison reads a file nobody is using any more.
    SQLDataStore::closeForTesting();
    const std::vector<unsigned char> shipped = shippedDatabaseBytes();
    // Comparing bytes is stricter than comparing tables: a commit that left the same rows behind
    // would still normally change the counter in SQLite's file header.
    EXPECT_EQ(fileBytes(databasePath()), std::string(shipped.begin(), shipped.end()));
}

TEST_F(DataStoreInstallTest, SecondStartKeepsTheLearnersData) {
    openShippedStore();
    insertLearnerByHand("mia");
    SQLDataStore::closeForTesting();

    openStore(false);
    EXPECT_EQ(learnerCount(), 1);
    EXPECT_EQ(SQLDataStore::getDatabase().prepare("select login from Students").readText(), "mia");
}

TEST_F(DataStoreInstallTest, ForceReplacesTheFileWithTheShippedCopy) {
    openShippedStore();
    insertLearnerByHand("mia");
    // The store is still open here, so a forced install also has to cope with a live shared
    // connection on the file it replaces.
    openStore(true);
    EXPECT_EQ(learnerCount(), 0);
    EXPECT_EQ(tablesOf(SQLDataStore::getDatabase()), kAllTables);
}

TEST_F(DataStoreInstallTest, AnOlderDatabaseGainsTheEmailLogTableEmpty) {
    writeOlderDatabase();
    ASSERT_EQ(tablesOf(database()).count("UserEmailLogs"), 0u);

    openStore(false);
    EXPECT_EQ(tablesOf(SQLDataStore::getDatabase()).count("UserEmailLogs"), 1u);
    EXPECT_EQ(SQLDataStore::getDatabase().prepare("select count(*) from UserEmailLogs").readInt(), 0);
    EXPECT_EQ(SQLDataStore::getDatabase().prepare("select login from Students").readText(), "older")
        << "the existing file was opened, not replaced";
}

TEST_F(DataStoreInstallTest, OpeningADatabaseThatHasEverythingChangesNothing) {
    openShippedStore();
    insertLearnerByHand("mia");
    std::string before;
    // The statements of the whole schema are joined into one string, so one added, dropped or
    // rewritten table or index shows up as a difference. Automatic indexes have a null sql, which
    // group_concat skips.
    SQLDataStore::getDatabase().prepare("select group_concat(sql, '|') from sqlite_master") >>
        [&](const SqlRow& row) { before = row.getText(0); };
    openStore(false);
    std::string after;
    SQLDataStore::getDatabase().prepare("select group_concat(sql, '|') from sqlite_master") >>
        [&](const SqlRow& row) { after = row.getText(0); };
    EXPECT_EQ(before, after);
    EXPECT_EQ(learnerCount(), 1);
}

struct BadShippedFile {
    const char* name;
    std::vector<unsigned char> bytes;
};

// Combines the store's fixture with a parameter, so each TEST_P below runs once per bad file: two
// tests and four files make eight runs.
class BadShippedFileTest : public DataStoreInstallTest, public ::testing::WithParamInterface<BadShippedFile> {};

TEST_P(BadShippedFileTest, NeverDestroysAnExistingDatabase) {
    openShippedStore();
    insertLearnerByHand("mia");
    // Swapped only after a good install, so there is a learner to lose when the forced opening
    // meets the bad copy.
    useShippedDatabase(GetParam().bytes);

    openStore(true);
    EXPECT_EQ(learnerCount(), 1) << "the learner survived a forced install of a bad copy";
    EXPECT_TRUE(logged("missing or not a database"));
    EXPECT_TRUE(logged("keeping the database in place"));
}

TEST_P(BadShippedFileTest, WithoutADatabaseRunsInMemoryAndLeavesNoDatabaseBehind) {
    useShippedDatabase(GetParam().bytes);
    openStore(false);
    // kAllTables has 26 names, so 25 are expected: the bootstrap statements alone make up the
    // database in memory, with no shipped file behind them.
    EXPECT_EQ(tablesOf(SQLDataStore::getDatabase()).size(), kAllTables.size() - 1) << "all but Curriculums";
    EXPECT_EQ(learnerCount(), 0);
    EXPECT_TRUE(logged("this run keeps the learners' data in memory only"));
    EXPECT_FALSE(std::filesystem::exists(databasePath())) << "a later start with a good copy installs it";

    useShippedDatabase(shippedDatabaseBytes());
    // Opened without force, so the good copy goes in only because nothing was left at the path. A
    // bad file left there by the first opening would stand in its way.
    openStore(false);
    EXPECT_EQ(SQLDataStore::getDatabase().prepare("select count(*) from Worlds").readInt(), 4);
}

std::vector<unsigned char> text(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

// Keeps 10 of the 16 bytes of SQLite's magic string, so what is there is right but too short. It
// runs while the parameters are built, before any SetUp, which is why the bytes come from a public
// static function of the fixture.
std::vector<unsigned char> truncatedHeader() {
    std::vector<unsigned char> bytes = DataStoreFixture::shippedDatabaseBytes();
    bytes.resize(10);
    return bytes;
}

// Each file fails in a different way. In "SQLite format 3!rest" the 15 characters of the magic
// text are right and the '!' sits at offset 15, where the header has a zero byte, so a check of
// the text alone would let it through.
INSTANTIATE_TEST_SUITE_P(Files, BadShippedFileTest,
                         ::testing::Values(BadShippedFile{"Empty", {}},
                                           BadShippedFile{"NotADatabase", text("<html>404 Not Found</html>")},
                                           BadShippedFile{"HeaderWithoutItsZero", text("SQLite format 3!rest")},
                                           BadShippedFile{"Truncated", truncatedHeader()}),
                         [](const ::testing::TestParamInfo<BadShippedFile>& info) {
                             // The name becomes the suffix of the test's name, for which
                             // googletest takes only letters, digits and underscores, and no
                             // duplicates.
                             return std::string(info.param.name);
                         });

// googletest finds this by argument-dependent lookup, so it has to stay in the struct's own
// namespace. Without it a failure would print the raw bytes of the object.
void PrintTo(const BadShippedFile& file, std::ostream* out) { *out << file.name; }

TEST_F(DataStoreInstallTest, AMissingShippedFileKeepsTheExistingDatabase) {
    openShippedStore();
    insertLearnerByHand("mia");
    FileAccess::getInstance()->setSearchPaths({dataFolder() + "nothing-here/"});
    // The shipped file was already looked up by the first opening; a remembered result could hide
    // that the search path now leads nowhere.
    FileAccess::getInstance()->purgeCachedEntries();
    openStore(true);
    EXPECT_EQ(learnerCount(), 1);
}

TEST_F(DataStoreInstallTest, ForcedInstallDropsAJournalLeftByTheOldFile) {
    openShippedStore();
    SQLDataStore::closeForTesting();
    {
        // The inner block closes the stream, so the bytes are on disk before the store opens.
        // SQLite takes a file of this name for the database's own rollback journal and could apply
        // it to the new copy.
        std::ofstream journal(databasePath() + "-journal", std::ios::binary);
        journal << "stale";
    }
    openStore(true);
    EXPECT_FALSE(std::filesystem::exists(databasePath() + "-journal"));
    EXPECT_EQ(SQLDataStore::getDatabase().prepare("PRAGMA integrity_check").readText(), "ok");
}

TEST_F(DataStoreInstallTest, AnotherOpeningReplacesTheSharedConnection) {
    openShippedStore();
    SqlDatabase first = SQLDataStore::getDatabase();
    openStore(false);
    SqlDatabase second = SQLDataStore::getDatabase();
    // A handle taken before an opening stays on the earlier connection, so code must ask
    // getDatabase() again after each opening.
    EXPECT_FALSE(first.sharesConnectionWith(second));
    EXPECT_TRUE(SQLDataStore::getDatabase().sharesConnectionWith(second));
}

TEST_F(DataStoreInstallTest, ADatabasePathThatCannotBeWrittenRunsInMemoryWithoutRaising) {
    std::filesystem::create_directories(databasePath());  // a folder where the file belongs
    // The count runs on over the whole process, so the test remembers its start and looks for an
    // increase of one.
    const unsigned fallbacks = SQLDataStore::fallbackToMemoryCount();
    EXPECT_NO_THROW(openStore(false));
    EXPECT_TRUE(logged("Could not install the shipped database"));
    EXPECT_TRUE(logged("this run keeps the learners' data in memory only"));
    EXPECT_EQ(SQLDataStore::fallbackToMemoryCount(), fallbacks + 1) << "a caller keeping a play can tell";
    EXPECT_EQ(SQLDataStore::lastFallbackToMemory(),
              "no learner database could be opened: there is none at its path and none could be installed there");
    insertLearnerByHand("mia");
    EXPECT_EQ(learnerCount(), 1) << "the run goes on";
}

// The learner database as a crash, a full disk or a bad copy leaves it.
struct DamagedDatabase {
    const char* name;
    // Run on the path after the store was closed, so no connection can write over the damage.
    std::function<void(const std::string& path)> damage;
    bool keptAside;  // false: counts as no database and is installed afresh
};

void PrintTo(const DamagedDatabase& damaged, std::ostream* out) { *out << damaged.name; }

std::string fileBytes(const std::string& path) {
    // A file that cannot be opened reads as an empty string, the same as an empty file, so callers
    // that care about the difference check for existence separately.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void overwrite(const std::string& path, const std::string& bytes) {
    // Truncates on opening. Callers may still pass a piece of the same file, since the argument is
    // read in full before this line runs.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class DamagedDatabaseTest : public DataStoreInstallTest, public ::testing::WithParamInterface<DamagedDatabase> {};

// A process killed while it wrote the database (an install that lost to
// another process's, a forced one) leaves its temporary beside the file in
// place: opening it removes those of writers that ended, and keeps the file.
TEST_F(DataStoreInstallTest, OpeningADatabaseInPlaceRemovesTheTemporariesOfWritesThatWereKilled) {
    openShippedStore();
    insertLearnerByHand("mia");
    SQLDataStore::closeForTesting();
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    // The child exists just to provide a process id that has certainly ended. Using _exit keeps it
    // from running the parent's test teardown.
    if (ended == 0) _exit(0);
    // Reaps the child; until then it would be a zombie whose id still counts as an existing
    // process.
    waitpid(ended, nullptr, 0);
    // The id is part of the temporary's name: for process 4321 the file is
    // "tessavon-db.sqlite.tmp.4321.0". That is how a dead writer's leftover can be told from one
    // still being written.
    const std::string leftover = databasePath() + ".tmp." + std::to_string(ended) + ".0";
    overwrite(leftover, "half written");

    openStore(false);
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_EQ(learnerCount(), 1);
}

TEST_P(DamagedDatabaseTest, IsKeptAsideAndTheShippedOneInstalled) {
    openShippedStore();
    insertLearnerByHand("mia");
    SQLDataStore::closeForTesting();
    GetParam().damage(databasePath());
    // Taken before the opening, to prove later that the file set aside was not altered by the
    // attempt to open it.
    const std::string damaged = fileBytes(databasePath());

    EXPECT_NO_THROW(openStore(false));
    EXPECT_EQ(tablesOf(SQLDataStore::getDatabase()), kAllTables);
    EXPECT_EQ(SQLDataStore::getDatabase().prepare("select count(*) from Worlds").readInt(), 4);
    EXPECT_EQ(learnerCount(), 0);
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder())) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 tests for a prefix. A journal kept beside the damaged file would
        // match as well, so the count of one below also says that none was made.
        if (name.rfind("tessavon-db-corrupt-", 0) == 0) kept.push_back(name);
    }
    if (!GetParam().keptAside) {
        EXPECT_TRUE(kept.empty());
        EXPECT_TRUE(logged("is an empty file: it counts as none"));
        return;
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(fileBytes(dataFolder() + kept[0]), damaged) << "kept as it was found";
    EXPECT_TRUE(logged("The learner database is corrupt"));
    EXPECT_TRUE(logged("it is kept as " + dataFolder() + kept[0] + " and the shipped database is installed"));

    // The next start opens the installed database as it is.
    insertLearnerByHand("leo");
    openStore(false);
    // One and not two: "mia" went aside with the damaged file, and "leo" was added to the
    // installed copy, which this opening left in place.
    EXPECT_EQ(learnerCount(), 1);
}

// The cases reach different depths. The 4096 'x' bytes fail at the header, while the cuts to 12288
// and to 100 bytes leave the header whole and lose what follows, so looking at the header is not
// enough. The empty file holds nothing worth keeping, hence its false.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDatabaseTest,
    ::testing::Values(
        DamagedDatabase{"NotADatabase", [](const std::string& path) { overwrite(path, std::string(4096, 'x')); }, true},
        DamagedDatabase{"CutShort",
                        [](const std::string& path) { overwrite(path, fileBytes(path).substr(0, 3 * 4096)); }, true},
        DamagedDatabase{"HeaderOnly", [](const std::string& path) { overwrite(path, fileBytes(path).substr(0, 100)); },
                        true},
        // SQLite would open it read-only: no progress would ever be saved.
        DamagedDatabase{"UnknownWriteVersion",
                        [](const std::string& path) {
                            std::string bytes = fileBytes(path);
                            // Offset 18 of the SQLite header is the file format write version,
                            // where 1 means a rollback journal and 2 means WAL. A higher value
                            // leaves the file readable but not writable.
                            bytes[18] = 3;
                            overwrite(path, bytes);
                        },
                        true},
        DamagedDatabase{"ZeroBytes", [](const std::string& path) { overwrite(path, ""); }, false}),
    [](const ::testing::TestParamInfo<DamagedDatabase>& info) { return std::string(info.param.name); });

TEST_F(DataStoreInstallTest, ACorruptDatabaseStaysInPlaceWhenThereIsNoShippedOne) {
    openShippedStore();
    SQLDataStore::closeForTesting();
    overwrite(databasePath(), std::string(4096, 'x'));
    // No bytes at all, so the shipped file fails the check and there is nothing to put in the
    // damaged one's place.
    useShippedDatabase({});
    EXPECT_NO_THROW(openStore(false));
    EXPECT_EQ(fileBytes(databasePath()), std::string(4096, 'x'));
    EXPECT_TRUE(logged("stays in place: there is no shipped one to install"));
    EXPECT_TRUE(logged("this run keeps the learners' data in memory only"));
}

// Commits of every connection opened while it lives.
class CommitCounter {
public:
    CommitCounter() {
        commits = 0;
        // SQLite calls the registered function for each connection opened from now on in this
        // process; connections already open are not counted. The cast is needed because the
        // interface takes a plain function pointer but calls it with the arguments of onOpen.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&CommitCounter::onOpen));
    }
    // The registration is process-wide, so without this the connections of later tests would be
    // counted too.
    ~CommitCounter() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&CommitCounter::onOpen)); }
    static int commits;

private:
    static int onOpen(sqlite3* db, const char**, const void*) {
        // The comma expression counts and then returns 0. A result other than zero would make
        // SQLite turn the commit into a rollback.
        sqlite3_commit_hook(db, [](void*) { return ++commits, 0; }, nullptr);
        return SQLITE_OK;
    }
};
int CommitCounter::commits = 0;

TEST_F(DataStoreInstallTest, TheBootstrapOfAnOlderDatabaseCommitsOnce) {
    writeOlderDatabase();
    // Created after the older database was written, so the commits of that setup stay out of the
    // count.
    CommitCounter counter;
    openStore(false);
    EXPECT_EQ(tablesOf(SQLDataStore::getDatabase()).count("UserEmailLogs"), 1u);
    EXPECT_EQ(CommitCounter::commits, 1) << "every table and index it lacked, in one transaction";
}

// Another process installing the database into the same new folder holds the
// folder locked until its file is in place: this one waits, then opens that
// file instead of putting its own copy in, or removing the other's journal.
TEST_F(DataStoreInstallTest, AnInstallWaitsForAnotherProcessInstallingTheSameDatabase) {
    std::filesystem::create_directories(dataFolder());
    // Read before the fork, so the child has the bytes at hand and needs no asset lookup of its
    // own.
    const std::vector<unsigned char> shipped = shippedDatabaseBytes();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        const int folder = ::open(dataFolder().c_str(), O_RDONLY | O_DIRECTORY);
        if (folder < 0 || flock(folder, LOCK_EX) != 0) _exit(1);
        // Tells the parent that the lock is held. Without this signal the parent could install
        // first and the test would prove nothing.
        if (write(ready[1], "1", 1) != 1) _exit(1);
        // Gives the parent time to run into the lock. It has to stay shorter than the store's wait
        // for that lock, or the parent would go on without it.
        usleep(400 * 1000);
        const std::string scratch = dataFolder() + "other.sqlite";
        std::ofstream(scratch, std::ios::binary).write(reinterpret_cast<const char*>(shipped.data()),
                                                       static_cast<std::streamsize>(shipped.size()));
        // The extra table marks this file as the other process's, since the shipped copy has no
        // such table.
        SqlDatabase::open(scratch).execute("create table InstalledByTheOther (x integer)");
        // The file is finished under another name and then linked, so it appears at the database's
        // path complete or not at all. link also fails if something is already there, where a
        // rename would replace it.
        if (::link(scratch.c_str(), databasePath().c_str()) != 0) _exit(1);
        ::unlink(scratch.c_str());
        _exit(0);  // lets the lock go
    }
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    openStore(false);
    int status = 0;
    waitpid(other, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process could not install its file";
    EXPECT_EQ(tablesOf(SQLDataStore::getDatabase()).count("InstalledByTheOther"), 1u) << "the other's file is used";
    EXPECT_TRUE(logged("was installed meanwhile by another process: it is used"));
}

// A damaged file goes aside with its journal, which belongs to it; a second
// copy within the same second gets a name of its own.
TEST_F(DataStoreInstallTest, ADatabaseKeptAsideTakesItsJournalAlong) {
    // A frozen clock makes the file name predictable and puts both rounds of the loop in the same
    // second, which forces the second name to differ.
    EpochClock::setSource([] { return 1767225600.0; });  // 2026-01-01 00:00:00 UTC
    auto write = [](const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    };
    const std::string stem = dataFolder() + "tessavon-db-corrupt-20260101-000000";
    // The first round expects the plain name; the second finds that taken and expects "-2" before
    // the extension. The bytes written contain the expected name, so a mix-up between the two
    // copies would show.
    for (const std::string& kept : {stem + ".sqlite", stem + "-2.sqlite"}) {
        SCOPED_TRACE(kept);
        write(databasePath(), "damaged " + kept);
        write(databasePath() + "-journal", "journal " + kept);
        write(databasePath() + "-wal", "wal " + kept);
        EXPECT_EQ(SQLDataStore::keepDatabaseAside("tessavon-db-corrupt"), kept);
        for (const char* suffix : {"", "-journal", "-wal"}) {
            EXPECT_FALSE(std::filesystem::exists(databasePath() + suffix)) << suffix;
        }
        std::ifstream in(kept, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "damaged " + kept);
        std::ifstream journal(kept + "-journal", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(journal), {}), "journal " + kept);
        std::ifstream wal(kept + "-wal", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(wal), {}), "wal " + kept);
        EXPECT_FALSE(std::filesystem::exists(kept + "-shm")) << "none was there";
    }
    // The clock's source outlives the test, so it is reset here to keep later tests from running
    // at the frozen time.
    EpochClock::setSource(nullptr);
}

TEST_F(DataStoreInstallTest, ARelativeDataFolderIsCheckedAtItsOwnPath) {
    // An asset folder that holds a file of the database's name must not count.
    openShippedStore();
    insertLearnerByHand("mia");
    SQLDataStore::closeForTesting();
    const std::filesystem::path previous = std::filesystem::current_path();
    // From the parent of the data folder, the relative path "data" names exactly dataFolder().
    std::filesystem::current_path(dataFolder() + "..");
    FileAccess::getInstance()->setWritablePath("data");
    // Moves away before the opening. A path resolved only now would mean "/data", so the learner
    // is found only if the folder was made absolute when it was set.
    std::filesystem::current_path("/");
    openStore(false);
    // Put back before the checks, because the working directory belongs to the whole process.
    std::filesystem::current_path(previous);
    EXPECT_EQ(FileAccess::getInstance()->getWritablePath(), dataFolder());
    EXPECT_EQ(learnerCount(), 1);
}

TEST_F(DataStoreInstallTest, ShippedTablesMatchTheBootstrapStatements) {
    // A table created on the device and one that shipped have the same
    // columns at the same positions.
    SqlDatabase fresh = SqlDatabase::open(dataFolder() + "fresh.sqlite");
    for (const char* sql : SQLSchema::kAll) fresh.execute(sql);
    openShippedStore();
    for (const std::string& table : kAllTables) {
        auto columns = [&](SqlDatabase db) {
            std::string list;
            // Lists each column as its name and declared type, in table order, so a swapped pair
            // of columns is a difference. A table that is absent gives an empty string, which
            // shows up if just one side lacks it.
            db.prepare("select name || ' ' || type from pragma_table_info('" + table + "')") >>
                [&](const SqlRow& row) { list += row.getText(0) + ","; };
            return list;
        };
        EXPECT_EQ(columns(SQLDataStore::getDatabase()), columns(fresh)) << table;
    }
}

}  // namespace

namespace {

// Reads with a connection of its own, so it sees what is committed in the file and not what the
// store holds in memory. The read-only flag also keeps the question from creating the file. A
// result of -1 means there is no readable file or no Users table, as opposed to 0 users.
int usersInFile(const std::string& path) {
    sqlite3* reader = nullptr;
    int count = -1;
    if (sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(reader, "select count(*) from Users", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            count = sqlite3_column_int(statement, 0);
        }
        // Finalized before the close, because sqlite3_close refuses while a statement is alive.
        // Both calls accept null, so the failure paths can share them.
        sqlite3_finalize(statement);
    }
    sqlite3_close(reader);
    return count;
}

void insertUser(const std::string& email) {
    SqlStatement insert = SQLDataStore::getDatabase().prepare("insert into Users (email) values (?)");
    insert << email;
    insert.execute();
}

}  // namespace

// Installed in a step, the database is a copy in memory until the step ends,
// and its file is then written whole with what the step changed; the
// connection goes on on the file.
TEST_F(DataStoreInstallTest, AnInstallInAStepWritesTheFileWithTheStepsChangesWhenItEnds) {
    {
        // The step lasts as long as this object, so the closing brace of the block is where the
        // file gets written.
        WriteBatch step;
        openShippedStore();
        insertUser("parent@example.com");
        EXPECT_FALSE(std::filesystem::exists(databasePath())) << "nothing on disk before the step ends";
        EXPECT_FALSE(SQLDataStore::isInMemory()) << "the run's data is not a throw-away store";
    }
    ASSERT_TRUE(std::filesystem::exists(databasePath()));
    EXPECT_EQ(usersInFile(databasePath()), 1) << "the step's change is in the file";
    // A database in memory has no file name, so the path here proves that the shared connection
    // itself moved to the file when the step ended.
    EXPECT_STREQ(sqlite3_db_filename(SQLDataStore::getDatabase().handle(), "main"), databasePath().c_str());
    insertUser("later@example.com");
    EXPECT_EQ(usersInFile(databasePath()), 2) << "a later statement goes to the file";
    EXPECT_EQ(tablesOf(SQLDataStore::getDatabase()), kAllTables);
}

// A handle kept on the copy (a worker's) cannot write where no one reads any
// more; a store replaced before the step ends writes no file.
TEST_F(DataStoreInstallTest, TheCopyOfAPendingInstallTakesNoWriteOnceItsFileIsWritten) {
    // Declared outside the block so that the handle outlives the step and still refers to the copy
    // in memory.
    SqlDatabase copy;
    {
        WriteBatch step;
        openShippedStore();
        copy = SQLDataStore::getDatabase();
    }
    EXPECT_THROW(copy.execute("insert into Users (email) values ('lost@example.com')"), SqlException);
    EXPECT_EQ(usersInFile(databasePath()), 0);
    SQLDataStore::closeForTesting();
    // With the file gone, the next opening has to install again, which starts a second pending
    // install.
    std::filesystem::remove(databasePath());
    const unsigned fallbacks = SQLDataStore::fallbackToMemoryCount();
    {
        WriteBatch step;
        openShippedStore();
        // Replaces the store while its install is pending, so the end of the step finds another
        // database in use and has nothing to write.
        SQLDataStore::continueInMemory("a test replaces the store");
    }
    EXPECT_FALSE(std::filesystem::exists(databasePath())) << "the store in use is not the copy";
    EXPECT_TRUE(SQLDataStore::isInMemory());
    EXPECT_EQ(SQLDataStore::fallbackToMemoryCount(), fallbacks + 1) << "one fall back, not one more at the step's end";
}

// A process that dies in the step leaves no database (nor half of one): the
// next launch installs the shipped copy.
TEST_F(DataStoreInstallTest, AProcessThatDiesInTheStepOfItsInstallLeavesNoDatabase) {
    std::filesystem::create_directories(dataFolder());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WriteBatch step;
        openShippedStore();
        insertUser("parent@example.com");
        // _exit runs no destructors, so the WriteBatch never ends, just as if the process had been
        // killed. Status 0 tells the parent that the child got past the install and the insert.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(std::filesystem::exists(databasePath()));
    openShippedStore();
    // Zero rather than -1 shows that a database was installed, and zero rather than 1 that the
    // child's user did not get into it.
    EXPECT_EQ(usersInFile(databasePath()), 0);
}

// The folder stays locked from the install to the end of the step: another
// process's install waits, and then finds the file with the step's changes.
TEST_F(DataStoreInstallTest, AnotherProcessInstallingWaitsForTheStepAndFindsItsFile) {
    std::filesystem::create_directories(dataFolder());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t other = -1;
    {
        WriteBatch step;
        openShippedStore();
        insertUser("parent@example.com");
        other = fork();
        ASSERT_GE(other, 0);
        if (other == 0) {
            // A process of its own: the lock the parent's descriptions hold
            // is not held through inherited copies of them.
            for (int fd = 3; fd < 1024; ++fd) {
                // A flock lock belongs to the open file description, which fork shares. Copies
                // kept here would hold the parent's lock after the parent let go, and the child
                // would then wait for itself.
                if (fd != ready[1]) ::close(fd);
            }
            const int folder = ::open(dataFolder().c_str(), O_RDONLY | O_DIRECTORY);
            // A try without waiting, to report whether the folder is locked at this moment; the
            // blocking flock below does the actual waiting.
            const bool free = folder >= 0 && flock(folder, LOCK_EX | LOCK_NB) == 0;
            if (write(ready[1], free ? "f" : "l", 1) != 1) _exit(2);
            if (folder < 0 || flock(folder, LOCK_EX) != 0) _exit(3);
            // Each exit status names the step that failed: 2 for the pipe, 3 for the lock, 4 for a
            // file without the one expected user.
            _exit(usersInFile(databasePath()) == 1 ? 0 : 4);
        }
        char got = 0;
        ASSERT_EQ(read(ready[0], &got, 1), 1);
        EXPECT_EQ(got, 'l') << "the folder is locked while the install is pending";
        // Lets the child get into its blocking wait before the step ends, so that the wait is
        // really exercised.
        usleep(100 * 1000);
    }
    int status = 0;
    // Has to come after the block: the child waits for the lock that the end of the step releases,
    // so waiting for it inside the step would leave both processes stuck.
    waitpid(other, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other process found the file with the step's changes once it could lock";
}

// A process that keeps the folder locked past the wait (its first frame
// waits, say) is not waited for further: the install goes on and says so.
TEST_F(DataStoreInstallTest, AFolderLockedPastTheWaitIsInstalledInWithoutItsLock) {
    std::filesystem::create_directories(dataFolder());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != ready[1]) ::close(fd);
        }
        const int folder = ::open(dataFolder().c_str(), O_RDONLY | O_DIRECTORY);
        if (folder < 0 || flock(folder, LOCK_EX) != 0) _exit(1);
        if (write(ready[1], "1", 1) != 1) _exit(1);
        // Far longer than the 100 ms the store is told to wait below, so the lock cannot come free
        // in time.
        sleep(3);
        _exit(0);
    }
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    SQLDataStore::setInstallLockWaitForTesting(100);
    openShippedStore();
    // The setting is process-wide; the usual wait is restored right after the opening, before a
    // check can end the test.
    SQLDataStore::setInstallLockWaitForTesting(SqlDatabase::kBusyTimeoutMilliseconds);
    // With WNOHANG, 0 means that the child is still running, which shows that the install went on
    // without the lock instead of outlasting its holder.
    EXPECT_EQ(waitpid(holder, nullptr, WNOHANG), 0) << "the holder still holds the lock";
    // Saves waiting for the rest of the holder's sleep; the waitpid after it reaps the process.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(logged("stayed locked by another process for 100 ms: going on without its lock"));
    EXPECT_EQ(tablesOf(SQLDataStore::getDatabase()), kAllTables);
    EXPECT_TRUE(std::filesystem::exists(databasePath()));
}

// A file put in place meanwhile by a process that took no lock is never
// replaced: the run goes on in memory and says so.
TEST_F(DataStoreInstallTest, AFilePutThereDuringThePendingInstallIsKeptAndTheRunGoesOnInMemory) {
    const unsigned fallbacks = SQLDataStore::fallbackToMemoryCount();
    {
        WriteBatch step;
        openShippedStore();
        insertUser("parent@example.com");
        // The temporary stream is closed at the end of the statement, so the foreign file is
        // complete on disk while the install is still pending.
        std::ofstream(databasePath(), std::ios::binary) << "another process's file";
        // Nothing has fallen back yet: the file in the way is noticed when the step ends and the
        // copy is to be written.
        EXPECT_EQ(SQLDataStore::fallbackToMemoryCount(), fallbacks);
    }
    EXPECT_EQ(fileBytes(databasePath()), "another process's file");
    EXPECT_TRUE(logged("installed meanwhile by a process that took no lock"));
    EXPECT_TRUE(SQLDataStore::isInMemory());
    EXPECT_EQ(SQLDataStore::fallbackToMemoryCount(), fallbacks + 1) << "when the step ends";
    EXPECT_EQ(SQLDataStore::lastFallbackToMemory(),
              "another process put a learner database in place of the one this run installed");
    // The user added in the step is still there, so the run goes on with its own data in memory
    // and not with an empty store.
    EXPECT_EQ(SQLDataStore::getDatabase().prepare("select count(*) from Users").readInt(), 1);
}
