/*
 * Exercises a key-value settings store kept in an SQLite file, from typed reads and defaults to
 * what is left after a process is killed. Each test gets its own temporary folder; the store is
 * one shared instance, so it is closed before the writable path changes, and closing it also plays
 * the part of a restart. Durability is seen from three sides: the syncs SqliteSyncWatch counts, a
 * second SQLite connection that sees committed rows only, and forked processes that end abruptly.
 * A test with a watch must close the store before the watch goes out of scope.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/AndroidLog.h"
#include "engine/FileAccess.h"
#include "engine/SettingsStore.h"
#include "engine/WriteBatch.h"
#include "support/SqliteSyncWatch.h"

namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so it needs a writable array and not a
        // string literal.
        char pattern[] = "/tmp/q2-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // The writable path is shared by the whole process, so it is remembered here and put back
        // in TearDown.
        previousWritable_ = FileAccess::getInstance()->getWritablePath();
        // Ends any connection to an earlier folder's file, so that the next call opens one in this
        // test's folder.
        store()->close();
        FileAccess::getInstance()->setWritablePath(folder_);
        AndroidLog::clear();
    }
    void TearDown() override {
        // The connection is closed before the folder under it is deleted.
        store()->close();
        FileAccess::getInstance()->setWritablePath(previousWritable_);
        fs::remove_all(folder_);
    }
    static SettingsStore* store() { return SettingsStore::getInstance(); }
    static std::size_t linesTagged(const std::string& tag) {
        std::size_t n = 0;
        for (const auto& line : AndroidLog::lines()) n += line.tag == tag;
        return n;
    }
    std::string folder_;
    std::string previousWritable_;
};

TEST_F(SettingsStoreTest, KeepsItsOwnFileInTheWritableFolder) {
    store()->setIntegerForKey("_score_multiplier_", 25);
    // The folder was given without a trailing slash; the store puts one before the file name.
    EXPECT_EQ(store()->filePath(), folder_ + "/settings.sqlite");
    EXPECT_TRUE(fs::exists(folder_ + "/settings.sqlite"));
}

TEST_F(SettingsStoreTest, ValuesSurviveARestartAndUnsetKeysReadAsDefaults) {
    EXPECT_EQ(store()->getIntegerForKey("studentId", -1), -1);
    EXPECT_EQ(store()->getStringForKey("studentLogin", "none"), "none");
    EXPECT_TRUE(store()->getBoolForKey("audio_music_status", true));
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("volume", 0.5), 0.5);

    store()->setIntegerForKey("studentId", 42);
    // Written as a subtraction because 2147483648 does not fit an int, so -2147483648 would not be
    // an int constant. It is the lowest int, the far end of what must survive the round trip.
    store()->setIntegerForKey("reportQueuedTime", -2147483647 - 1);
    // Quotes, an equals sign and a line break must come back unchanged, so the text may not be
    // mixed into the SQL or into a line format.
    store()->setStringForKey("studentLogin", "anna \"the\" = 'great'\n");
    store()->setStringForKey("empty", "");
    store()->setBoolForKey("audio_music_status", false);
    store()->setDoubleForKey("volume", 0.1);
    store()->close();  // a restart

    EXPECT_EQ(store()->getIntegerForKey("studentId", -1), 42);
    EXPECT_EQ(store()->getIntegerForKey("reportQueuedTime"), -2147483647 - 1);
    EXPECT_EQ(store()->getStringForKey("studentLogin"), "anna \"the\" = 'great'\n");
    // An empty string is a stored value, not a missing one: the default is not used and hasKey is
    // true.
    EXPECT_EQ(store()->getStringForKey("empty", "default"), "");
    EXPECT_TRUE(store()->hasKey("empty"));
    EXPECT_FALSE(store()->getBoolForKey("audio_music_status", true));
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("volume"), 0.1);
    // Neither an unset key nor an unusual text counts as an error worth a log line.
    EXPECT_EQ(linesTagged("SettingsStore"), 0u);
}

TEST_F(SettingsStoreTest, AWriteIsVisibleAtOnceAndReplacesTheOldValue) {
    store()->setStringForKey("selectedLanguage", "de");
    EXPECT_EQ(store()->getStringForKey("selectedLanguage"), "de");
    store()->setStringForKey("selectedLanguage", "fr");
    EXPECT_EQ(store()->getStringForKey("selectedLanguage"), "fr");
}

TEST_F(SettingsStoreTest, ARemovedKeyReadsAsTheDefault) {
    // A neighbour that has to outlive the removal of "lock" and goes only with clear().
    store()->setBoolForKey("SkillFilterShown3", true);
    store()->setIntegerForKey("lock", 7);
    store()->deleteValueForKey("lock");
    EXPECT_FALSE(store()->hasKey("lock"));
    EXPECT_EQ(store()->getIntegerForKey("lock", 99), 99);
    store()->deleteValueForKey("never-set");  // quietly nothing
    // Reopening shows that the removal reached the file and not just the open connection.
    store()->close();
    EXPECT_EQ(store()->getIntegerForKey("lock", 99), 99);
    EXPECT_TRUE(store()->getBoolForKey("SkillFilterShown3"));

    store()->clear();
    EXPECT_FALSE(store()->hasKey("SkillFilterShown3"));
}

struct ShapeCase {
    const char* name;
    std::string stored;
    // Picks which typed getter reads the stored text.
    enum Kind { Int, Bool, Double } kind;
};

// Values are stored as text, so a typed read has to parse all of it: "12abc" is not 12, and
// 2147483648 is one above the highest int. A text that does not fit is reported and left in place,
// so the string getter still returns it.
TEST_F(SettingsStoreTest, AValueOfTheWrongShapeGivesTheDefaultWithOneLogLine) {
    const std::vector<ShapeCase> cases = {
        {"text for an int", "abc", ShapeCase::Int},
        {"trailing junk for an int", "12abc", ShapeCase::Int},
        {"fraction for an int", "0.500", ShapeCase::Int},
        {"beyond int range", "2147483648", ShapeCase::Int},
        {"empty for an int", "", ShapeCase::Int},
        {"number for a bool", "1", ShapeCase::Bool},
        {"capitalised bool", "True", ShapeCase::Bool},
        {"text for a double", "half", ShapeCase::Double},
        {"not finite for a double", "inf", ShapeCase::Double},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves exactly the lines of this case to count.
        AndroidLog::clear();
        store()->setStringForKey("k", c.stored);
        switch (c.kind) {
            case ShapeCase::Int: EXPECT_EQ(store()->getIntegerForKey("k", 7), 7); break;
            // The default is true, which a lenient reading of "1" or "True" would give as well;
            // the log line required below tells a refusal from such a reading.
            case ShapeCase::Bool: EXPECT_TRUE(store()->getBoolForKey("k", true)); break;
            case ShapeCase::Double: EXPECT_DOUBLE_EQ(store()->getDoubleForKey("k", 2.5), 2.5); break;
        }
        auto lines = AndroidLog::lines();
        // Stops here on a wrong count, since lines[0] needs an element.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].tag, "SettingsStore");
        EXPECT_EQ(lines[0].priority, AndroidLog::ERROR);
        EXPECT_NE(lines[0].text.find("\"k\""), std::string::npos);
        EXPECT_EQ(store()->getStringForKey("k", "gone"), c.stored);  // the stored text is untouched
    }
}

// The typed setters and getters share one text form: the int 5 is stored as "5", which also reads
// as the double 5.0.
TEST_F(SettingsStoreTest, NumbersWrittenAsTextReadBackAsNumbers) {
    store()->setStringForKey("n", "-15");
    EXPECT_EQ(store()->getIntegerForKey("n"), -15);
    store()->setIntegerForKey("n", 5);
    EXPECT_EQ(store()->getStringForKey("n"), "5");
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("n"), 5.0);
}

TEST_F(SettingsStoreTest, AFileThatIsNotADatabaseIsLeftAloneAndReadsAsDefaults) {
    const std::string garbage = "this is not a database, but somebody's data\n";
    { std::ofstream(folder_ + "/settings.sqlite", std::ios::binary) << garbage; }
    // The store cannot open this file, so reads give the caller's default and the write of 4 is
    // dropped: the second read still returns 3.
    EXPECT_EQ(store()->getIntegerForKey("studentId", 3), 3);
    store()->setIntegerForKey("studentId", 4);
    EXPECT_EQ(store()->getIntegerForKey("studentId", 3), 3);
    EXPECT_EQ(linesTagged("SettingsStore"), 1u);  // one line, not one per call

    std::ifstream in(folder_ + "/settings.sqlite", std::ios::binary);
    // Compares every byte, as the refused write must not have replaced or extended the file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), garbage);
}

TEST_F(SettingsStoreTest, ANewWritableFolderIsUsedAfterClose) {
    store()->setStringForKey("where", "first");
    std::string second = folder_ + "/second";
    // Changed while the store is still open on the first folder. The new path counts from the next
    // opening, so the close comes after it and the value set before stays behind in the old file.
    FileAccess::getInstance()->setWritablePath(second);
    store()->close();
    EXPECT_EQ(store()->getStringForKey("where", "none"), "none");
    EXPECT_EQ(store()->filePath(), second + "/settings.sqlite");
}

TEST_F(SettingsStoreTest, EveryWriteIsSyncedToDiskBeforeItReturns) {
    // Made before the store's first use in this test; SetUp closed the store, so its file is
    // opened while the watch is there.
    SqliteSyncWatch watch;  // the store opens its file through it
    struct Write {
        const char* name;
        std::function<void()> run;
    };
    // The order matters, since a write that changes nothing would sync nothing: "replace" stores 2
    // over the 1 set first, "delete" removes the login set earlier, and "clear" still finds rows
    // to drop.
    const std::vector<Write> writes = {
        {"first set, which creates the file", [] { store()->setIntegerForKey("studentId", 1); }},
        {"string", [] { store()->setStringForKey("studentLogin", "anna"); }},
        {"bool", [] { store()->setBoolForKey("audio_music_status", false); }},
        {"double", [] { store()->setDoubleForKey("volume", 0.25); }},
        {"replace", [] { store()->setIntegerForKey("studentId", 2); }},
        {"delete", [] { store()->deleteValueForKey("studentLogin"); }},
        {"clear", [] { store()->clear(); }},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.name);
        // Taken anew for each write, so that a sync of an earlier one cannot pass for this one's.
        int syncsBefore = watch.syncCount();
        w.run();
        EXPECT_GT(watch.syncCount(), syncsBefore);
        EXPECT_EQ(watch.unsyncedFiles(), std::vector<std::string>{});
    }
    store()->close();  // before the VFS goes
}

// In a batch the writes wait for its end and are then one durable commit;
// a write that changes nothing and a launch that only reads write nothing.
TEST_F(SettingsStoreTest, ABatchsWritesAreOneCommitDurableWhenItCloses) {
    SqliteSyncWatch watch;
    EXPECT_EQ(store()->getIntegerForKey("studentId", -1), -1);
    store()->deleteValueForKey("studentId");
    store()->clear();
    EXPECT_EQ(watch.syncCount(), 0) << "reading or emptying a store nothing was written to writes nothing";
    // Creates the file ahead of the batch, so that the counts below are not mixed with the making
    // of it.
    store()->setStringForKey("made", "the file");
    const int made = watch.syncCount();
    {
        WriteBatch batch;
        store()->setIntegerForKey("studentId", 1);
        store()->setStringForKey("studentLogin", "anna");
        {
            // A batch within a batch: closing it commits nothing, as the count checked before the
            // outer one closes is still `made`.
            WriteBatch inner;
            store()->setStringForKey("studentFirstName", "Anna");
        }
        // Removes a key set in this same batch, so it must be missing from the commit; hasKey
        // checks that after the reopening below.
        store()->deleteValueForKey("studentLogin");
        EXPECT_EQ(store()->getStringForKey("studentFirstName"), "Anna") << "visible before the batch closes";
        EXPECT_EQ(watch.syncCount(), made) << "nothing is synced before the outermost batch closes";
    }
    EXPECT_EQ(watch.unsyncedFiles(), std::vector<std::string>{});
    EXPECT_GT(watch.syncCount(), made);
    int before = watch.syncCount();
    store()->setIntegerForKey("lives", 2);
    // The syncs of a single write are measured, not assumed, and become the price the batch of
    // three is held to.
    const int oneWrite = watch.syncCount() - before;
    EXPECT_GT(oneWrite, 0);
    before = watch.syncCount();
    {
        WriteBatch batch;
        // 1 becomes 2 and 2 becomes 3, and the last name is new, so all three writes really change
        // something.
        store()->setIntegerForKey("studentId", 2);
        store()->setIntegerForKey("lives", 3);
        store()->setStringForKey("studentLastName", "Berg");
    }
    EXPECT_EQ(watch.syncCount() - before, oneWrite) << "a batch's writes cost what one write costs";
    before = watch.syncCount();
    // 2 is already stored and "never-set" was never there; the batch after it stores the 3 that
    // "lives" already has.
    store()->setIntegerForKey("studentId", 2);
    store()->deleteValueForKey("never-set");
    {
        WriteBatch batch;
        store()->setIntegerForKey("lives", 3);
    }
    EXPECT_EQ(watch.syncCount(), before) << "writes that change nothing write nothing";
    store()->close();
    EXPECT_EQ(store()->getIntegerForKey("studentId"), 2);
    EXPECT_EQ(store()->getStringForKey("studentFirstName"), "Anna");
    EXPECT_FALSE(store()->hasKey("studentLogin"));
    store()->close();  // before the VFS goes
}

// The first write makes the whole file at once, already in the write-ahead
// log's mode (SQLite would make it through a synced rollback journal and then
// switch); reads and removals make no file.
TEST_F(SettingsStoreTest, TheFirstWriteMakesTheFileInTheLogsModeAndAReadMakesNone) {
    SqliteSyncWatch watch;
    const std::string file = folder_ + "/settings.sqlite";
    // The read, the removal and the clear must each work without a file and without making one.
    EXPECT_FALSE(store()->hasKey("studentId"));
    EXPECT_EQ(store()->getStringForKey("studentLogin", "none"), "none");
    store()->deleteValueForKey("studentId");
    store()->clear();
    EXPECT_FALSE(fs::exists(file)) << "nothing was written";
    store()->setIntegerForKey("studentId", 4);
    std::ifstream in(file, std::ios::binary);
    std::string header(20, '\0');
    in.read(&header[0], static_cast<std::streamsize>(header.size()));
    // The length of 16 keeps the zero that ends the signature; a plain literal would stop before
    // it and compare only 15 characters.
    EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
    // Bytes 18 and 19 of an SQLite file are its write and read format versions; 2 stands for the
    // write-ahead log and 1 for a rollback journal.
    EXPECT_EQ(static_cast<int>(header[18]), 2) << "written in the log's mode";
    EXPECT_EQ(static_cast<int>(header[19]), 2);
    EXPECT_LE(watch.syncCount(), 2) << "the new log's header and the commit, no journal";
    EXPECT_EQ(watch.unsyncedFiles(), std::vector<std::string>{});
    store()->close();
    EXPECT_EQ(store()->getIntegerForKey("studentId"), 4);
    // The second round writes to a file that already exists, which takes another path than making
    // it.
    store()->setIntegerForKey("studentId", 5);
    store()->close();
    EXPECT_EQ(store()->getIntegerForKey("studentId"), 5);
    store()->close();  // before the VFS goes
}

// A write of another thread is durable when it returns, the batch's pending
// writes with it; the batch's own flush() leaves them to the batch's end,
// and WriteBatch::flush() makes them durable inside the batch.
TEST_F(SettingsStoreTest, InABatchAnotherThreadsWriteIsDurableAtOnceAndTheBatchsFlushWaitsForItsEnd) {
    SqliteSyncWatch watch;
    // The reader below opens read-only and cannot create anything, so the file and its table must
    // exist first.
    store()->setStringForKey("made", "the table");
    // What another process would read: only committed writes.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(store()->filePath().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Each call prepares and finalizes its own statement. A statement left open would hold the
    // reader to the state it first saw, and later commits would stay hidden.
    auto committed = [reader](const char* key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(reader, "SELECT 1 FROM settings WHERE key = ?1", -1, &statement, nullptr);
        // SQLITE_TRANSIENT has SQLite copy the key, so the binding does not depend on the caller's
        // pointer.
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_TRANSIENT);
        const bool found = sqlite3_step(statement) == SQLITE_ROW;
        sqlite3_finalize(statement);
        return found;
    };
    // Stays open to the end of the test. It is declared after the watch and so destroyed before
    // it.
    WriteBatch batch;
    store()->setStringForKey("selectedLanguage", "de");
    EXPECT_FALSE(committed("selectedLanguage"));
    // The batch belongs to this thread and does not cover the other one. The join makes sure that
    // the write has returned before the checks.
    std::thread other([] { store()->setIntegerForKey("reportQueuedTime", 5); });
    other.join();
    EXPECT_TRUE(committed("reportQueuedTime")) << "the other thread's write returned committed";
    EXPECT_TRUE(committed("selectedLanguage")) << "and the batch's writes before it";
    EXPECT_EQ(watch.unsyncedFiles(), std::vector<std::string>{}) << "and synced";
    store()->setBoolForKey("SkillFilterShown1", true);
    EXPECT_FALSE(committed("SkillFilterShown1"));
    // The store's own flush does not end the wait while a batch is open; the static
    // WriteBatch::flush() below does.
    store()->flush();
    EXPECT_FALSE(committed("SkillFilterShown1")) << "the batch's end makes it durable";
    WriteBatch::flush();
    EXPECT_TRUE(committed("SkillFilterShown1"));
    EXPECT_EQ(watch.unsyncedFiles(), std::vector<std::string>{});
    sqlite3_close(reader);
    store()->setIntegerForKey("lives", 1);
    store()->close();  // commits the batch's last write
    EXPECT_EQ(watch.unsyncedFiles(), std::vector<std::string>{});
    EXPECT_EQ(store()->getIntegerForKey("lives"), 1);
    EXPECT_EQ(store()->getIntegerForKey("reportQueuedTime"), 5);
    store()->close();
}

namespace {
// The value of `key` as another connection reads the file ("" when none).
std::string committedValue(const std::string& file, const char* key) {
    // Opening read-only keeps this helper from creating a file that a test expects to be absent. A
    // missing file or table makes the open or the prepare fail, and the result is then "" as for a
    // missing key.
    sqlite3* reader = nullptr;
    std::string value;
    if (sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(reader, "SELECT value FROM settings WHERE key = ?1", -1, &statement, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                // Copied into the string here, because SQLite's pointer is valid only until the
                // statement is finalized.
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
        }
        // Runs after a failed prepare too: the statement is then null, and finalizing null does
        // nothing.
        sqlite3_finalize(statement);
    }
    // Also needed when the open failed, as SQLite usually hands back a connection even then.
    sqlite3_close(reader);
    return value;
}
}  // namespace

// A file a batch makes is written when the batch ends, with the batch's
// values already committed in its log: the next process's first commit
// appends to that log (one sync) instead of starting a new one (its header
// and the commit).
TEST_F(SettingsStoreTest, ANewFileMadeInABatchIsWrittenWhenTheBatchEndsWithItsValuesInItsLog) {
    SqliteSyncWatch watch;
    const std::string file = folder_ + "/settings.sqlite";
    {
        WriteBatch batch;
        store()->setIntegerForKey("studentId", 4);
        store()->setStringForKey("selectedLanguage", "de");
        store()->flush();
        EXPECT_FALSE(fs::exists(file)) << "nothing on disk before the batch ends";
        // The pending values are readable in this process although no file exists yet.
        EXPECT_EQ(store()->getIntegerForKey("studentId"), 4);
    }
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(committedValue(file, "studentId"), "4");
    EXPECT_EQ(committedValue(file, "selectedLanguage"), "de");
    std::ifstream in(file, std::ios::binary);
    std::string header(20, '\0');
    in.read(&header[0], static_cast<std::streamsize>(header.size()));
    EXPECT_EQ(static_cast<int>(header[18]), 2) << "in the log's mode";
    // The log's header takes 32 bytes, so a longer log holds at least one page written by a
    // commit.
    EXPECT_GT(fs::file_size(file + "-wal"), 32u) << "a log with a commit";
    // The next process, which never closed this one's connection.
    sqlite3* next = nullptr;
    // The store is still open here. Closing its connection could fold the log into the file and
    // remove it, and there would be nothing to append to.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &next, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const int before = watch.syncCount();
    // The setting belongs to the connection, so this one has to ask for a synced commit itself;
    // without it the count below would not measure one.
    EXPECT_EQ(sqlite3_exec(next, "PRAGMA synchronous = FULL; INSERT OR REPLACE INTO settings VALUES ('lives', '3')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(watch.syncCount() - before, 1) << "the commit appends to the log";
    sqlite3_close(next);
    // The store sees a row that another connection wrote after its own batch, so it does not
    // answer from old values alone.
    EXPECT_EQ(store()->getIntegerForKey("lives"), 3);
    store()->close();
    EXPECT_EQ(store()->getStringForKey("selectedLanguage"), "de");
    store()->close();  // before the VFS goes
}

// Another process that makes the file while the batch's is pending keeps its
// file and its values; the batch's are written into it.
TEST_F(SettingsStoreTest, AFileAnotherProcessMadeDuringTheBatchKeepsItsValuesAndGainsTheBatchs) {
    const std::string file = folder_ + "/settings.sqlite";
    {
        WriteBatch batch;
        // Pending only: the file does not exist when the other connection creates it below.
        store()->setIntegerForKey("studentId", 4);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other,
                               "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
                               "INSERT INTO settings VALUES ('appUsage', '7'), ('studentId', '9');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the batch ends, so the batch finds a finished file with committed rows.
        sqlite3_close(other);
    }
    EXPECT_EQ(committedValue(file, "appUsage"), "7");
    EXPECT_EQ(committedValue(file, "studentId"), "4") << "the batch's value, written after the other's";
    EXPECT_EQ(store()->getIntegerForKey("appUsage"), 7);
}

// Another thread's write outside a batch is durable when it returns: a file
// pending in a batch is written then, with the batch's values.
TEST_F(SettingsStoreTest, AnotherThreadsWriteOutsideABatchWritesAPendingFileAtOnce) {
    const std::string file = folder_ + "/settings.sqlite";
    WriteBatch batch;
    store()->setIntegerForKey("studentId", 4);
    // Makes sure that the file is still pending; otherwise the checks below would prove nothing
    // about the other thread's write.
    ASSERT_FALSE(fs::exists(file));
    std::thread other([] { store()->setIntegerForKey("reportQueuedTime", 5); });
    other.join();
    // Both values are read while this thread's batch is still open, so it was the other thread's
    // write that put them there.
    EXPECT_EQ(committedValue(file, "reportQueuedTime"), "5");
    EXPECT_EQ(committedValue(file, "studentId"), "4");
}

// A process killed while it made the file leaves its temporary beside it,
// also when another process made the file meanwhile: opening the file
// removes those of writers that ended.
TEST_F(SettingsStoreTest, OpeningTheFileRemovesTheTemporariesOfWritesThatWereKilled) {
    store()->setIntegerForKey("studentId", 4);
    store()->close();
    // A child that exits at once provides the pid of a process that has ended; waitpid collects
    // it, so it does not linger as a zombie.
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    // _exit leaves without running the exit handlers and destructors the child inherited from the
    // test program.
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    // The temporary's name carries its writer's pid, here that of the child already gone.
    const std::string leftover = folder_ + "/settings.sqlite.tmp." + std::to_string(ended) + ".0";
    std::ofstream(leftover) << "half written";

    // The store was closed above, so this read opens the file and with that clears the leftover.
    EXPECT_EQ(store()->getIntegerForKey("studentId", -1), 4);
    EXPECT_FALSE(fs::exists(leftover));
}

// A process killed in the batch of a new file leaves no file behind.
TEST_F(SettingsStoreTest, AProcessThatDiesInTheBatchOfANewFileLeavesNone) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WriteBatch batch;
        store()->setIntegerForKey("studentId", 4);
        // _exit runs no destructors, so the batch never reaches its end and its pending value is
        // lost with the process.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A clean exit shows that the child got past its write and did not crash on the way.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(fs::exists(folder_ + "/settings.sqlite"));
    EXPECT_EQ(store()->getIntegerForKey("studentId", -1), -1);
}

// A child process writes settings and reports each set once it has returned;
// the parent kills it with SIGKILL mid-stream. Every reported set must be on
// disk.
TEST_F(SettingsStoreTest, AChildKilledRightAfterASetLosesNothing) {
    store()->close();  // the child opens its own connection
    // acks[0] is the end to read from and acks[1] the end to write to; each process closes the one
    // it does not use.
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(acks[0]);
        // The child never leaves this loop into the rest of the test: it runs until it is killed
        // or a write to the pipe fails.
        for (int i = 0;; ++i) {
            SettingsStore::getInstance()->setIntegerForKey("k" + std::to_string(i), i * 3);
            if (i % 2 == 0) SettingsStore::getInstance()->setStringForKey("last", std::to_string(i));
            // Sent only after the sets of this round have returned, so a number in the pipe
            // vouches for "k" plus that number and the keys before it.
            if (write(acks[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
        }
    }
    ::close(acks[1]);
    int last = -1;
    // Leaves `last` at 59 after 60 numbers. The parent's write end is closed, so a child that dies
    // early makes read return 0 and the test fails instead of waiting forever.
    for (int received = 0; received < 60; ++received) {
        ASSERT_EQ(read(acks[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ::close(acks[0]);
    // Confirms that the signal ended the child, and not its own _exit(1).
    ASSERT_TRUE(WIFSIGNALED(status));

    // Checks k0 to k59. The child may have written more before the signal arrived, but only the
    // acknowledged keys are promised.
    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(store()->getIntegerForKey("k" + std::to_string(i), -1), i * 3) << "key k" << i;
    }
    // "last" is set in even rounds only: with 59 acknowledged it holds at least 58, or more if the
    // child got further. The default "-1" keeps stoi from failing on a missing key.
    EXPECT_GE(std::stoi(store()->getStringForKey("last", "-1")), last - 1);
}

}  // namespace
