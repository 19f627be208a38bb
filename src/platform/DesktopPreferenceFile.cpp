#include "platform/DesktopPreferenceFile.h"

#include <fstream>
#include <mutex>
#include <set>

#include "engine/AndroidLog.h"
#include "engine/FileAccess.h"

namespace {

const char* kTag = "DesktopJavaSide";

// Splits one line at its first unescaped "="; false when the line is malformed.
bool parseLine(const std::string& line, std::string& key, std::string& value) {
    std::string* target = &key;
    bool sawSeparator = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\\') {
            if (++i >= line.size()) return false;
            switch (line[i]) {
                case '\\': *target += '\\'; break;
                case '=': *target += '='; break;
                case 'n': *target += '\n'; break;
                case 'r': *target += '\r'; break;
                default: return false;
            }
        } else if (c == '=' && !sawSeparator) {
            sawSeparator = true;
            target = &value;
        } else {
            *target += c;
        }
    }
    return sawSeparator;
}

// Every read parses the file afresh: a damaged line is reported the first
// time only, until a change rewrites the file without it.
void warnOnce(const std::string& path, int number, const std::string& line) {
    static std::mutex mutex;
    static std::set<std::string> warned;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!warned.insert(path + '\n' + std::to_string(number) + '\n' + line).second) return;
    }
    AndroidLog::print(AndroidLog::ERROR, kTag,
                      "%s line %d is not an escaped key=value line; it is skipped and left out when the file is "
                      "next written",
                      path.c_str(), number);
}

// A process killed while it rewrote a store leaves its temporary file behind:
// the first use of each store in a process removes such files.
void removeLeftoversOnce(const std::string& path) {
    static std::mutex mutex;
    static std::set<std::string> cleared;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!cleared.insert(path).second) return;
    }
    FileAccess::getInstance()->removeLeftoverTemporaries(path);
}

}  // namespace

std::string DesktopPreferenceFile::escape(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '=': escaped += "\\="; break;
            case '\n': escaped += "\\n"; break;
            case '\r': escaped += "\\r"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

DesktopPreferenceFile::Contents DesktopPreferenceFile::load() const {
    removeLeftoversOnce(path_);
    Contents contents;
    // Read directly: the path is a data file, not an asset to look up.
    std::ifstream in(path_, std::ios::binary);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        std::string key;
        std::string value;
        if (!parseLine(line, key, value)) {
            warnOnce(path_, number, line);
            continue;
        }
        bool replaced = false;
        for (auto& entry : contents.entries) {
            if (entry.first == key) {
                entry.second = value;  // the last line of a key wins
                replaced = true;
            }
        }
        if (!replaced) contents.entries.emplace_back(key, value);
    }
    return contents;
}

bool DesktopPreferenceFile::save(const Contents& contents) const {
    std::string text;
    for (const auto& entry : contents.entries) text += escape(entry.first) + "=" + escape(entry.second) + "\n";
    std::size_t slash = path_.find_last_of('/');
    if (slash != std::string::npos && slash > 0) FileAccess::getInstance()->createDirectory(path_.substr(0, slash));
    return FileAccess::getInstance()->writeStringToFile(path_, text);
}

bool DesktopPreferenceFile::get(const std::string& key, std::string& value) const {
    for (const auto& entry : load().entries) {
        if (entry.first == key) {
            value = entry.second;
            return true;
        }
    }
    return false;
}

bool DesktopPreferenceFile::set(const std::string& key, const std::string& value) {
    Contents contents = load();
    bool found = false;
    for (auto& entry : contents.entries) {
        if (entry.first == key) {
            entry.second = value;
            found = true;
        }
    }
    if (!found) contents.entries.emplace_back(key, value);
    return save(contents);
}

bool DesktopPreferenceFile::remove(const std::string& key) {
    Contents contents = load();
    std::size_t before = contents.entries.size();
    for (auto it = contents.entries.begin(); it != contents.entries.end();) {
        it = it->first == key ? contents.entries.erase(it) : std::next(it);
    }
    return contents.entries.size() == before || save(contents);
}

std::map<std::string, std::string> DesktopPreferenceFile::entries() const {
    std::map<std::string, std::string> all;
    for (const auto& entry : load().entries) all[entry.first] = entry.second;
    return all;
}
