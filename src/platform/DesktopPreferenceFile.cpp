#include "platform/DesktopPreferenceFile.h"

#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "engine/AndroidLog.h"
#include "engine/FileAccess.h"
#include "engine/WriteBatch.h"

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

// The texts of the stores changed in the open batch, written when it closes.
class PendingFiles : public WriteBatch::Member {
public:
    static PendingFiles& instance() {
        static PendingFiles* files = new PendingFiles();
        return *files;
    }
    bool find(const std::string& path, std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = texts_.find(path);
        if (found == texts_.end()) return false;
        text = found->second;
        return true;
    }
    // Kept for the calling thread's batch; a change of another thread writes
    // the batch's files first and is then written by its caller.
    bool keep(const std::string& path, const std::string& text) {
        if (!WriteBatch::isOpen()) {
            writeAll();
            return false;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (!texts_.empty() && std::this_thread::get_id() != thread_) {
            writeLocked();
            return false;
        }
        thread_ = std::this_thread::get_id();
        texts_[path] = text;
        WriteBatch::join(this);
        return true;
    }
    void endBatch() override { writeAll(); }

private:
    void writeAll() {
        std::lock_guard<std::mutex> lock(mutex_);
        writeLocked();
    }
    void writeLocked() {
        if (texts_.empty()) return;
        FileAccess::getInstance()->writeStringsToFiles({texts_.begin(), texts_.end()});
        texts_.clear();
    }
    std::mutex mutex_;
    std::map<std::string, std::string> texts_;
    std::thread::id thread_;
};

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
    std::string pending;
    // Read directly: the path is a data file, not an asset to look up.
    std::ifstream file;
    std::istringstream kept;
    std::istream* in = &kept;
    if (PendingFiles::instance().find(path_, pending)) {
        kept.str(pending);
    } else {
        file.open(path_, std::ios::binary);
        in = &file;
    }
    std::string line;
    int number = 0;
    while (std::getline(*in, line)) {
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
    if (PendingFiles::instance().keep(path_, text)) return true;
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
    bool changed = false;
    for (auto& entry : contents.entries) {
        if (entry.first == key) {
            changed = changed || entry.second != value;
            entry.second = value;
            found = true;
        }
    }
    if (found && !changed) return true;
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
