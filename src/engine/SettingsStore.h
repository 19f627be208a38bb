#pragma once
#include <mutex>
#include <string>

struct sqlite3;

// The app's key-value settings, kept in their own SQLite file in the writable
// folder. Every set is durable when it returns; a removed key reads as the
// default. Values are kept as text; reading one of the wrong shape (text
// "abc" for an int) gives the default and logs one line. Safe from any thread.
class SettingsStore {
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
    void flush();  // writes are already durable; kept for callers that ask

    bool hasKey(const std::string& key);
    void clear();
    // Closes the file; the next call opens `<writable folder>/settings.sqlite` anew
    // (a "restart" in tests, a new data folder in the host).
    void close();
    std::string filePath() const;

    ~SettingsStore();

private:
    SettingsStore() = default;
    sqlite3* open();
    bool readValue(const std::string& key, std::string& out);
    void writeValue(const std::string& key, const std::string& value);
    void execute(const char* sql, const std::string& key, const std::string* value);
    sqlite3* db_ = nullptr;
    std::string path_;
    bool openFailed_ = false;
    mutable std::mutex mutex_;
};
