#pragma once
#include <map>
#include <string>
#include <vector>

// One of the Java side's key-value stores on the desktop: a text file of
// "key=value" lines in which "\" , "=", line feed and carriage return are
// escaped ("\\", "\=", "\n", "\r"). Every call reads the file afresh; every
// change rewrites it atomically, durable when it returns, or, while a
// WriteBatch is open on the writing thread, once when the batch closes (reads
// see the change at once); a change that changes nothing writes nothing. A
// malformed line (a truncated or damaged file) is logged once, skipped when
// reading and not written back.
class DesktopPreferenceFile {
public:
    explicit DesktopPreferenceFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    bool get(const std::string& key, std::string& value) const;  // false when not stored
    bool set(const std::string& key, const std::string& value);  // false when the file cannot be written
    bool remove(const std::string& key);
    std::map<std::string, std::string> entries() const;

    static std::string escape(const std::string& text);

private:
    struct Contents {
        std::vector<std::pair<std::string, std::string>> entries;  // in file order
    };
    Contents load() const;
    bool save(const Contents& contents) const;
    std::string path_;
};
