#pragma once
#include <mutex>
#include <string>
#include <thread>

#include "engine/WriteBatch.h"

struct sqlite3;

// The app's key-value settings, kept in their own SQLite file in the writable
// folder. Every set is durable when it returns, or, while a WriteBatch is open
// on the writing thread, when the batch closes (the batch's writes are one
// transaction; a file the batch makes is written whole then, with them); a
// set that changes nothing writes nothing. A removed key
// reads as the default. Values are kept as text; reading one of the wrong
// shape (text "abc" for an int) gives the default and logs one line. Safe
// from any thread.
class SettingsStore : public WriteBatch::Member {
public:
    static SettingsStore* getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);
    void setDoubleForKey(const std::string& key, double value);
    void deleteValueForKey(const std::string& key);
    // Makes the writes of another thread's batch durable now; those of the
    // calling thread's open batch become durable when it closes.
    void flush();

    bool hasKey(const std::string& key);
    void clear();
    // Closes the file; the next call opens `<writable folder>/settings.sqlite` anew
    // (a "restart" in tests, a new data folder in the host).
    void close();
    std::string filePath() const;

    ~SettingsStore() override;
    void endBatch() override;

private:
    SettingsStore() = default;
    // `toChange`: a missing file is made (a read of one answers null).
    sqlite3* open(bool toChange = false);
    bool readValue(const std::string& key, std::string& out);
    void writeValue(const std::string& key, const std::string& value);
    void execute(const char* sql, const std::string& key, const std::string* value);
    // Before a change: joins the calling thread's batch (or, for another
    // thread's change, commits the batch first) and makes the table.
    // A removal (`adding` false) from a store without a table does nothing.
    bool prepareChange(sqlite3*& db, bool adding);
    void commitBatch();
    // A file made in a batch: a memory copy until the batch commits.
    bool openPendingFile();
    void writePendingFile();
    sqlite3* db_ = nullptr;
    std::string path_;
    bool openFailed_ = false;
    // The table is made by the first change, so that a launch that only
    // reads writes nothing.
    bool tableMade_ = false;
    bool logMode_ = false;  // asked for the write-ahead log
    bool inBatch_ = false;
    bool pendingFile_ = false;  // db_ is the memory copy of a file not made yet
    std::thread::id batchThread_;
    mutable std::mutex mutex_;
};
