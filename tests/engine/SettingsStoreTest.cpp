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
#include <vector>

#include "engine/AndroidLog.h"
#include "engine/FileAccess.h"
#include "engine/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// A VFS over the default one that follows, for every named file, whether it
// holds writes not yet synced to disk. A kill cannot show a missing sync (the
// kernel keeps the pages); this can.
class SyncWatch {
public:
    SyncWatch() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "q2-sync-watch";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &SyncWatch::open;
        vfs_.xDelete = &SyncWatch::remove;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SyncWatch() { sqlite3_vfs_unregister(&vfs_); }
    SyncWatch(const SyncWatch&) = delete;
    SyncWatch& operator=(const SyncWatch&) = delete;

    // The files with writes that were never synced.
    std::vector<std::string> unsyncedFiles() const {
        std::vector<std::string> out;
        for (const auto& entry : dirty_) {
            if (entry.second) out.push_back(entry.first);
        }
        return out;
    }
    int syncCount() const { return syncs_; }

private:
    struct File {
        sqlite3_file base;
        SyncWatch* watch;
        std::string* name;  // null for temporary files
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    void wrote(File* f) {
        if (f->name) dirty_[*f->name] = true;
    }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* watch = static_cast<SyncWatch*>(vfs->pAppData);
        File* f = of(file);
        f->watch = watch;
        f->name = name ? new std::string(name) : nullptr;
        int rc = watch->base_->xOpen(watch->base_, name, f->real(), flags, outFlags);
        f->base.pMethods = f->real()->pMethods ? &kMethods : nullptr;
        if (f->base.pMethods == nullptr) delete f->name;
        return rc;
    }
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
        auto* watch = static_cast<SyncWatch*>(vfs->pAppData);
        watch->dirty_.erase(name);
        return watch->base_->xDelete(watch->base_, name, syncDir);
    }

    static int close(sqlite3_file* file) {
        File* f = of(file);
        int rc = f->real()->pMethods->xClose(f->real());
        delete f->name;
        return rc;
    }
    static int read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
        return of(file)->real()->pMethods->xRead(of(file)->real(), out, amount, offset);
    }
    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        File* f = of(file);
        f->watch->wrote(f);
        return f->real()->pMethods->xWrite(f->real(), data, amount, offset);
    }
    static int truncate(sqlite3_file* file, sqlite3_int64 size) {
        File* f = of(file);
        f->watch->wrote(f);
        return f->real()->pMethods->xTruncate(f->real(), size);
    }
    static int sync(sqlite3_file* file, int flags) {
        File* f = of(file);
        int rc = f->real()->pMethods->xSync(f->real(), flags);
        if (rc == SQLITE_OK && f->name) {
            f->watch->dirty_[*f->name] = false;
            ++f->watch->syncs_;
        }
        return rc;
    }
    static int fileSize(sqlite3_file* file, sqlite3_int64* size) {
        return of(file)->real()->pMethods->xFileSize(of(file)->real(), size);
    }
    static int lock(sqlite3_file* file, int level) { return of(file)->real()->pMethods->xLock(of(file)->real(), level); }
    static int unlock(sqlite3_file* file, int level) {
        return of(file)->real()->pMethods->xUnlock(of(file)->real(), level);
    }
    static int checkReservedLock(sqlite3_file* file, int* out) {
        return of(file)->real()->pMethods->xCheckReservedLock(of(file)->real(), out);
    }
    static int fileControl(sqlite3_file* file, int op, void* arg) {
        return of(file)->real()->pMethods->xFileControl(of(file)->real(), op, arg);
    }
    static int sectorSize(sqlite3_file* file) { return of(file)->real()->pMethods->xSectorSize(of(file)->real()); }
    static int deviceCharacteristics(sqlite3_file* file) {
        return of(file)->real()->pMethods->xDeviceCharacteristics(of(file)->real());
    }

    // Version 1: no shared memory, so the store cannot quietly go to WAL here.
    static constexpr sqlite3_io_methods kMethods = {
        1,    &SyncWatch::close,  &SyncWatch::read,   &SyncWatch::write,
        &SyncWatch::truncate,     &SyncWatch::sync,   &SyncWatch::fileSize,
        &SyncWatch::lock,         &SyncWatch::unlock, &SyncWatch::checkReservedLock,
        &SyncWatch::fileControl,  &SyncWatch::sectorSize, &SyncWatch::deviceCharacteristics,
        nullptr,  nullptr, nullptr, nullptr, nullptr, nullptr};

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    std::map<std::string, bool> dirty_;
    int syncs_ = 0;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/q2-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        previousWritable_ = FileAccess::getInstance()->getWritablePath();
        store()->close();
        FileAccess::getInstance()->setWritablePath(folder_);
        AndroidLog::clear();
    }
    void TearDown() override {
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
    EXPECT_EQ(store()->filePath(), folder_ + "/settings.sqlite");
    EXPECT_TRUE(fs::exists(folder_ + "/settings.sqlite"));
}

TEST_F(SettingsStoreTest, ValuesSurviveARestartAndUnsetKeysReadAsDefaults) {
    EXPECT_EQ(store()->getIntegerForKey("studentId", -1), -1);
    EXPECT_EQ(store()->getStringForKey("studentLogin", "none"), "none");
    EXPECT_TRUE(store()->getBoolForKey("audio_music_status", true));
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("volume", 0.5), 0.5);

    store()->setIntegerForKey("studentId", 42);
    store()->setIntegerForKey("reportQueuedTime", -2147483647 - 1);
    store()->setStringForKey("studentLogin", "anna \"the\" = 'great'\n");
    store()->setStringForKey("empty", "");
    store()->setBoolForKey("audio_music_status", false);
    store()->setDoubleForKey("volume", 0.1);
    store()->close();  // a restart

    EXPECT_EQ(store()->getIntegerForKey("studentId", -1), 42);
    EXPECT_EQ(store()->getIntegerForKey("reportQueuedTime"), -2147483647 - 1);
    EXPECT_EQ(store()->getStringForKey("studentLogin"), "anna \"the\" = 'great'\n");
    EXPECT_EQ(store()->getStringForKey("empty", "default"), "");
    EXPECT_TRUE(store()->hasKey("empty"));
    EXPECT_FALSE(store()->getBoolForKey("audio_music_status", true));
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("volume"), 0.1);
    EXPECT_EQ(linesTagged("SettingsStore"), 0u);
}

TEST_F(SettingsStoreTest, AWriteIsVisibleAtOnceAndReplacesTheOldValue) {
    store()->setStringForKey("selectedLanguage", "de");
    EXPECT_EQ(store()->getStringForKey("selectedLanguage"), "de");
    store()->setStringForKey("selectedLanguage", "fr");
    EXPECT_EQ(store()->getStringForKey("selectedLanguage"), "fr");
}

TEST_F(SettingsStoreTest, ARemovedKeyReadsAsTheDefault) {
    store()->setBoolForKey("SkillFilterShown3", true);
    store()->setIntegerForKey("lock", 7);
    store()->deleteValueForKey("lock");
    EXPECT_FALSE(store()->hasKey("lock"));
    EXPECT_EQ(store()->getIntegerForKey("lock", 99), 99);
    store()->deleteValueForKey("never-set");  // quietly nothing
    store()->close();
    EXPECT_EQ(store()->getIntegerForKey("lock", 99), 99);
    EXPECT_TRUE(store()->getBoolForKey("SkillFilterShown3"));

    store()->clear();
    EXPECT_FALSE(store()->hasKey("SkillFilterShown3"));
}

struct ShapeCase {
    const char* name;
    std::string stored;
    enum Kind { Int, Bool, Double } kind;
};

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
        AndroidLog::clear();
        store()->setStringForKey("k", c.stored);
        switch (c.kind) {
            case ShapeCase::Int: EXPECT_EQ(store()->getIntegerForKey("k", 7), 7); break;
            case ShapeCase::Bool: EXPECT_TRUE(store()->getBoolForKey("k", true)); break;
            case ShapeCase::Double: EXPECT_DOUBLE_EQ(store()->getDoubleForKey("k", 2.5), 2.5); break;
        }
        auto lines = AndroidLog::lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].tag, "SettingsStore");
        EXPECT_EQ(lines[0].priority, AndroidLog::ERROR);
        EXPECT_NE(lines[0].text.find("\"k\""), std::string::npos);
        EXPECT_EQ(store()->getStringForKey("k", "gone"), c.stored);  // the stored text is untouched
    }
}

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
    EXPECT_EQ(store()->getIntegerForKey("studentId", 3), 3);
    store()->setIntegerForKey("studentId", 4);
    EXPECT_EQ(store()->getIntegerForKey("studentId", 3), 3);
    EXPECT_EQ(linesTagged("SettingsStore"), 1u);  // one line, not one per call

    std::ifstream in(folder_ + "/settings.sqlite", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), garbage);
}

TEST_F(SettingsStoreTest, ANewWritableFolderIsUsedAfterClose) {
    store()->setStringForKey("where", "first");
    std::string second = folder_ + "/second";
    FileAccess::getInstance()->setWritablePath(second);
    store()->close();
    EXPECT_EQ(store()->getStringForKey("where", "none"), "none");
    EXPECT_EQ(store()->filePath(), second + "/settings.sqlite");
}

TEST_F(SettingsStoreTest, EveryWriteIsSyncedToDiskBeforeItReturns) {
    SyncWatch watch;  // the store opens its file through it
    struct Write {
        const char* name;
        std::function<void()> run;
    };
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
        int syncsBefore = watch.syncCount();
        w.run();
        EXPECT_GT(watch.syncCount(), syncsBefore);
        EXPECT_EQ(watch.unsyncedFiles(), std::vector<std::string>{});
    }
    store()->close();  // before the VFS goes
}

// A child process writes settings and reports each set once it has returned;
// the parent kills it with SIGKILL mid-stream. Every reported set must be on
// disk.
TEST_F(SettingsStoreTest, AChildKilledRightAfterASetLosesNothing) {
    store()->close();  // the child opens its own connection
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(acks[0]);
        for (int i = 0;; ++i) {
            SettingsStore::getInstance()->setIntegerForKey("k" + std::to_string(i), i * 3);
            if (i % 2 == 0) SettingsStore::getInstance()->setStringForKey("last", std::to_string(i));
            if (write(acks[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
        }
    }
    ::close(acks[1]);
    int last = -1;
    for (int received = 0; received < 60; ++received) {
        ASSERT_EQ(read(acks[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ::close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(store()->getIntegerForKey("k" + std::to_string(i), -1), i * 3) << "key k" << i;
    }
    EXPECT_GE(std::stoi(store()->getStringForKey("last", "-1")), last - 1);
}

}  // namespace
