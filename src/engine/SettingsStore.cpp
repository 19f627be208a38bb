#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/AndroidLog.h"
#include "engine/FileAccess.h"

namespace {

const char* kTag = "SettingsStore";
const char* kFileName = "settings.sqlite";
const char* kCreateTable = "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";

// The bytes of a settings file with its table and nothing else, marked for
// the write-ahead log; "" when SQLite cannot make them.
std::vector<unsigned char> emptyLogModeFile() {
    std::vector<unsigned char> bytes;
    sqlite3* memory = nullptr;
    if (sqlite3_open(":memory:", &memory) == SQLITE_OK &&
        sqlite3_exec(memory, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK) {
        sqlite3_int64 size = 0;
        unsigned char* data = sqlite3_serialize(memory, "main", &size, 0);
        if (data != nullptr && size > 100) {
            bytes.assign(data, data + size);
            // The header's read and write versions: 2 is the write-ahead log.
            bytes[18] = 2;
            bytes[19] = 2;
        }
        sqlite3_free(data);
    }
    sqlite3_close(memory);
    return bytes;
}

void logWrongShape(const std::string& key, const char* shape) {
    // The key only: values may hold a learner's login or e-mail.
    AndroidLog::print(AndroidLog::ERROR, kTag, "the stored value of \"%s\" is not %s; using the default", key.c_str(),
                      shape);
}

bool parseInteger(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || value < INT_MIN || value > INT_MAX) return false;
    if (text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '+') return false;
    out = static_cast<int>(value);
    return true;
}

bool parseDouble(const std::string& text, double& out) {
    if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '\n') return false;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
    // Never destroyed: a pool task may still write a setting while the process exits.
    static SettingsStore* instance = new SettingsStore();
    return instance;
}

SettingsStore::~SettingsStore() { close(); }

std::string SettingsStore::filePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (db_ != nullptr) return path_;
    return FileAccess::getInstance()->getWritablePath() + kFileName;
}

sqlite3* SettingsStore::open(bool toChange) {
    if (db_ != nullptr || openFailed_) return db_;
    path_ = FileAccess::getInstance()->getWritablePath() + kFileName;
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ignored))) {
        // Nothing was ever set: a read gives the default and makes no file.
        if (!toChange) return nullptr;
        // In a batch the new file is made whole when the batch closes, with
        // what the batch wrote: until then it is kept in memory.
        if (WriteBatch::isOpen() && openPendingFile()) return db_;
        // A whole new file in the log's mode, put in place at once: SQLite
        // would make it through its rollback journal first, and then switch.
        FileAccess* files = FileAccess::getInstance();
        files->removeLeftoverTemporaries(path_);
        const std::vector<unsigned char> bytes = emptyLogModeFile();
        if (!bytes.empty()) files->writeBytesToNewFile(path_, bytes);  // another process's new file is as good
    } else {
        // A process killed while it made the file leaves its temporary, also
        // when another process made the file meanwhile.
        FileAccess::getInstance()->removeLeftoverTemporaries(path_);
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        // FULL: a commit is on disk before the set returns. The schema read
        // finds a file that is not a database; the table itself comes with
        // the first change.
        rc = sqlite3_exec(db, "PRAGMA synchronous = FULL; SELECT count(*) FROM sqlite_master;", nullptr, nullptr,
                          nullptr);
    }
    if (rc != SQLITE_OK) {
        // A damaged or foreign file is left as it is; settings read as defaults
        // until the store is closed and opened again.
        AndroidLog::print(AndroidLog::ERROR, kTag, "cannot open %s: %s; settings read as defaults", path_.c_str(),
                          db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        openFailed_ = true;
        return nullptr;
    }
    db_ = db;
    tableMade_ = false;
    logMode_ = false;
    return db_;
}

bool SettingsStore::openPendingFile() {
    sqlite3* memory = nullptr;
    if (sqlite3_open(":memory:", &memory) != SQLITE_OK) {
        sqlite3_close(memory);
        return false;
    }
    db_ = memory;
    pendingFile_ = true;
    tableMade_ = false;
    logMode_ = false;
    return true;
}

// The pending file is put in place with its table only (one sync) and the
// batch's values go into its log, unsynced, which is then synced once: the
// log has a commit from the start, so the next process's first commit
// appends to it instead of writing and syncing a new log header. A crash
// before that sync leaves a file without the values (the frames of a log cut
// short are not read). A file another process made meanwhile is used, and
// this batch's values are committed into it as any commit.
void SettingsStore::writePendingFile() {
    pendingFile_ = false;
    std::vector<std::pair<std::string, std::string>> values;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                                reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db_);
    db_ = nullptr;
    // Opening the file below removes the temporaries that killed writes of it left.
    FileAccess* files = FileAccess::getInstance();
    const std::vector<unsigned char> bytes = emptyLogModeFile();
    const FileAccess::NewFile made =
        bytes.empty() ? FileAccess::NewFile::Failed : files->writeBytesToNewFile(path_, bytes);
    if (made == FileAccess::NewFile::Failed || open(true) == nullptr) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "cannot make %s: %zu settings of this run were not kept",
                          path_.c_str(), values.size());
        return;
    }
    const bool ours = made == FileAccess::NewFile::Written;
    if (ours) sqlite3_exec(db_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA journal_mode = WAL; BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    logMode_ = true;
    bool kept = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const auto& value : values) {
        if (!kept) break;
        if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1, &statement,
                               nullptr) != SQLITE_OK) {
            kept = false;
            break;
        }
        sqlite3_bind_text(statement, 1, value.first.data(), static_cast<int>(value.first.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, value.second.data(), static_cast<int>(value.second.size()), SQLITE_TRANSIENT);
        kept = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_finalize(statement);
    }
    kept = kept && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ours) {
        kept = kept && files->syncFile(path_ + "-wal");
        sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    }
    tableMade_ = kept;
    if (kept) return;
    AndroidLog::print(AndroidLog::ERROR, kTag, "the settings of this run were not written into %s: %s", path_.c_str(),
                      sqlite3_errmsg(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SettingsStore::close() {
    std::lock_guard<std::mutex> lock(mutex_);
    commitBatch();
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
    openFailed_ = false;
}

bool SettingsStore::prepareChange(sqlite3*& db, bool adding) {
    if (!tableMade_ && !adding) {
        sqlite3_stmt* statement = nullptr;
        bool exists = false;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'", -1,
                               &statement, nullptr) == SQLITE_OK) {
            exists = sqlite3_step(statement) == SQLITE_ROW;
        }
        sqlite3_finalize(statement);
        if (!exists) return false;
    }
    const bool batched = WriteBatch::isOpen();
    const bool batchOfThisThread = batched && (!inBatch_ || std::this_thread::get_id() == batchThread_);
    if ((inBatch_ || pendingFile_) && !batchOfThisThread) {
        // The memory copy of a pending file becomes the file now.
        commitBatch();
        db = db_;
        if (db == nullptr) return false;
    }
    if (!logMode_) {
        // In write-ahead-log mode a commit syncs its log once, where a
        // rollback journal costs the journal twice, the folder and the file.
        // Set at the first change (it writes the file once), not by a read.
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        logMode_ = true;
    }
    if (batched && !inBatch_) {
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            AndroidLog::print(AndroidLog::ERROR, kTag, "cannot begin the settings' batch: %s; each write is its own",
                              sqlite3_errmsg(db));
        } else {
            inBatch_ = true;
            batchThread_ = std::this_thread::get_id();
            WriteBatch::join(this);
        }
    }
    if (tableMade_) return true;
    if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "cannot make the settings table: %s", sqlite3_errmsg(db));
        return false;
    }
    tableMade_ = true;
    return true;
}

void SettingsStore::commitBatch() {
    if (db_ == nullptr) return;
    if (inBatch_) {
        inBatch_ = false;
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            AndroidLog::print(AndroidLog::ERROR, kTag, "the settings' batch was not kept: %s", sqlite3_errmsg(db_));
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            tableMade_ = false;  // the rolled-back batch may have made it
        }
    }
    if (pendingFile_) writePendingFile();
}

void SettingsStore::endBatch() {
    std::lock_guard<std::mutex> lock(mutex_);
    commitBatch();
}

bool SettingsStore::readValue(const std::string& key, std::string& out) {
    sqlite3* db = open();
    if (db == nullptr) return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &statement, nullptr) != SQLITE_OK) {
        // Nothing was ever set: there is no table yet.
        if (!tableMade_ && std::string(sqlite3_errmsg(db)).rfind("no such table", 0) == 0) return false;
        AndroidLog::print(AndroidLog::ERROR, kTag, "cannot read \"%s\": %s", key.c_str(), sqlite3_errmsg(db));
        return false;
    }
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(statement);
    bool found = false;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        int size = sqlite3_column_bytes(statement, 0);
        out.assign(text ? reinterpret_cast<const char*>(text) : "", text ? static_cast<std::size_t>(size) : 0);
        found = true;
    } else if (rc != SQLITE_DONE) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "cannot read \"%s\": %s", key.c_str(), sqlite3_errmsg(db));
    }
    sqlite3_finalize(statement);
    return found;
}

void SettingsStore::execute(const char* sql, const std::string& key, const std::string* value) {
    sqlite3* db = open(value != nullptr);
    if (db == nullptr || !prepareChange(db, value != nullptr)) return;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value != nullptr) {
            sqlite3_bind_text(statement, 2, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
        }
        rc = sqlite3_step(statement);
    }
    if (rc != SQLITE_DONE) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "cannot change \"%s\": %s", key.c_str(), sqlite3_errmsg(db));
    }
    sqlite3_finalize(statement);
}

void SettingsStore::writeValue(const std::string& key, const std::string& value) {
    std::string stored;
    if (readValue(key, stored) && stored == value) return;
    // Outside a batch one statement in autocommit mode: its commit is the
    // durability point; in a batch, the batch's commit.
    execute("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", key, &value);
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string text;
    if (!readValue(key, text)) return defaultValue;
    if (text == "true") return true;
    if (text == "false") return false;
    logWrongShape(key, "a bool");
    return defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string text;
    if (!readValue(key, text)) return defaultValue;
    int value = 0;
    if (parseInteger(text, value)) return value;
    logWrongShape(key, "an integer");
    return defaultValue;
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string text;
    if (!readValue(key, text)) return defaultValue;
    double value = 0.0;
    if (parseDouble(text, value)) return value;
    logWrongShape(key, "a number");
    return defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string text;
    if (!readValue(key, text)) return defaultValue;
    return text;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard<std::mutex> lock(mutex_);
    writeValue(key, value ? "true" : "false");
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard<std::mutex> lock(mutex_);
    writeValue(key, std::to_string(value));
}

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    std::lock_guard<std::mutex> lock(mutex_);
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    writeValue(key, text);
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    writeValue(key, value);
}

void SettingsStore::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    execute("DELETE FROM settings WHERE key = ?1", key, nullptr);
}

void SettingsStore::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The calling thread's open batch makes its writes durable when it closes.
    if (inBatch_ && WriteBatch::isOpen() && std::this_thread::get_id() == batchThread_) return;
    commitBatch();
}

bool SettingsStore::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string text;
    return readValue(key, text);
}

void SettingsStore::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3* db = open();
    if (db == nullptr || !prepareChange(db, false)) return;
    if (sqlite3_exec(db, "DELETE FROM settings", nullptr, nullptr, nullptr) != SQLITE_OK) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "cannot clear the settings: %s", sqlite3_errmsg(db));
    }
}
