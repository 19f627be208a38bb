/*
 * Finds assets by name through search paths and does the file and folder work of the engine.
 * Lookups go through a cache that shares one mutex with the path settings, so a change of search
 * paths or resolution order must clear it. Writes go to a temporary file that is synced and then
 * moved to its final name, after which the folder is synced, so a crash leaves the old content or
 * the new, not a mixture. Inside an open WriteBatch the folder syncs are gathered per thread and
 * done when the batch closes.
 */
#include "engine/FileAccess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/AndroidLog.h"
#include "engine/WriteBatch.h"

namespace fs = std::filesystem;

namespace {

const char* kTag = "FileAccess";

// An empty entry means "no folder"; turning it into "/" would point at the root.
std::string withTrailingSlash(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool isRegularFile(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts as one; a missing path gives
    // false.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string absolutePath(const std::string& path) {
    if (isAbsolute(path)) return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Normalising works on the text alone: with /app as working directory, "save/../data" becomes
    // "/app/data". On an error the path comes back unchanged.
    return error ? path : absolute.lexically_normal().string();
}

std::string workingDirectory() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? std::string("./") : withTrailingSlash(cwd.string());
}

std::string parentFolder(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    // "save/a.json" gives "save", "a.json" gives "." and "/a.json" gives "/", so the answer can
    // always be opened as a folder.
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write may take fewer bytes than asked: of 10 bytes it may store 4, after which data moves on by
// 4 and 6 remain. A call interrupted by a signal is repeated. On false, errno still holds the
// reason for the caller.
bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The rename is only durable once the folder entry itself is on disk.
void syncFolderNow(const std::string& folder) {
    // O_DIRECTORY makes the open fail for anything that is not a folder.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The folders whose entries changed in the calling thread's open batch: each
// is synced once when the batch closes, after the stores' own writes, so that
// the files of one step in one folder cost one sync of it.
class PendingFolders : public WriteBatch::Member {
public:
    static PendingFolders& ofThisThread() {
        // One list per thread, which is why it needs no lock.
        thread_local PendingFolders folders;
        return folders;
    }
    void add(const std::string& folder) {
        if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end()) folders_.push_back(folder);
        WriteBatch::join(this);
    }
    void endBatch() override {
        std::vector<std::string> folders;
        // Emptied before the syncing starts, so the next batch of this thread begins with a clean
        // list.
        folders.swap(folders_);
        for (const std::string& folder : folders) syncFolderNow(folder);
    }
    // Other members may write files while the batch closes, and those writes add folders here;
    // ending earlier would miss them.
    bool endsLast() const override { return true; }

private:
    std::vector<std::string> folders_;
};

void syncFolder(const std::string& folder) {
    // The folder entry is then durable only once the batch has closed, not when the write call
    // returns.
    if (WriteBatch::isOpen()) return PendingFolders::ofThisThread().add(folder);
    syncFolderNow(folder);
}

bool readWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal; only bad() tells of a read error, and out may then
    // hold part of the file.
    return !in.bad();
}

}  // namespace

FileAccess* FileAccess::getInstance() {
    // Never destroyed: worker threads may still read files while the process exits.
    static FileAccess* instance = [] {
        FileAccess* access = new FileAccess();
        // The working directory serves as the writable folder until setWritablePath is called.
        access->writablePath_ = workingDirectory();
        return access;
    }();
    return instance;
}

void FileAccess::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const auto& path : paths) searchPaths_.push_back(withTrailingSlash(path));
    // Cached answers were found through the old list and could name files that the new one would
    // not choose.
    lookupCache_.clear();
}

void FileAccess::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string entry = withTrailingSlash(path);
    if (front) {
        // Entries are tried from first to last, so one put in front overrides files of the same
        // name in the others.
        searchPaths_.insert(searchPaths_.begin(), entry);
    } else {
        searchPaths_.push_back(entry);
    }
    lookupCache_.clear();
}

void FileAccess::setSearchResolutionsOrder(const std::vector<std::string>& order) {
    std::lock_guard<std::mutex> lock(mutex_);
    resolutionOrder_.clear();
    for (const auto& entry : order) resolutionOrder_.push_back(withTrailingSlash(entry));
    lookupCache_.clear();
}

void FileAccess::setWritablePath(const std::string& path) {
    // Absolute, so that a file in it is never taken for an asset to look up.
    std::string folder = path.empty() ? workingDirectory() : withTrailingSlash(absolutePath(path));
    // Done before the mutex is taken, so lookups on other threads do not wait for the disk.
    createDirectory(folder);
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = folder;
}

// Turns a name into the path of an existing regular file, or "" when there is none. Absolute names
// bypass the search paths and the cache. Hits are cached and returned without looking at the disk
// again until the cache is cleared; misses are not cached, so a file that appears later is found.
std::string FileAccess::fullPathForFilename(const std::string& name) {
    if (name.empty()) return std::string();
    if (isAbsolute(name)) return isRegularFile(name) ? name : std::string();

    std::lock_guard<std::mutex> lock(mutex_);
    auto cached = lookupCache_.find(name);
    if (cached != lookupCache_.end()) return cached->second;

    std::size_t slash = name.find_last_of('/');
    // The folder part keeps its slash: "ui/a.png" splits into "ui/" and "a.png", and a name
    // without a slash has an empty folder part.
    std::string directory = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    std::string baseName = slash == std::string::npos ? name : name.substr(slash + 1);

    // Without search paths a single empty entry is used, which makes the candidates relative to
    // the working directory.
    static const std::vector<std::string> kWorkingDirectoryOnly{std::string()};
    const auto& paths = searchPaths_.empty() ? kWorkingDirectoryOnly : searchPaths_;
    for (const auto& searchPath : paths) {
        for (const auto& resolution : resolutionOrder_) {
            if (resolution.empty()) continue;  // the plain candidate below covers it
            // The resolution folder goes between the name's own folder and the file. For
            // "ui/a.png" with search path "res/" and resolution "hd/", "res/ui/hd/a.png" is tried
            // first and "res/ui/a.png" after it. All variants under one search path are tried
            // before the next path.
            std::string candidate = searchPath + directory + resolution + baseName;
            if (isRegularFile(candidate)) return lookupCache_[name] = candidate;
        }
        std::string candidate = searchPath + name;
        if (isRegularFile(candidate)) return lookupCache_[name] = candidate;
    }
    return std::string();
}

bool FileAccess::isFileExist(const std::string& path) {
    if (isAbsolute(path)) return isRegularFile(path);
    return !fullPathForFilename(path).empty();
}

// Relative paths are tried under each search path, without the resolution folders and without the
// cache.
bool FileAccess::isDirectoryExist(const std::string& path) {
    if (path.empty()) return false;
    if (isAbsolute(path)) return isDirectory(path);
    std::lock_guard<std::mutex> lock(mutex_);
    if (searchPaths_.empty()) return isDirectory(path);
    for (const auto& searchPath : searchPaths_) {
        if (isDirectory(searchPath + path)) return true;
    }
    return false;
}

bool FileAccess::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // The answer comes from the disk rather than from ec: a folder that was already there counts
    // as success, and a file in its place as failure.
    return isDirectory(path);
}

bool FileAccess::removeDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // Nothing to remove counts as success, whereas a path that names a file is refused below.
    if (!fs::exists(path, ec)) return true;
    if (!isDirectory(path)) return false;
    fs::remove_all(path, ec);
    return !ec && !fs::exists(path, ec);
}

// Folders are refused, and so is a symbolic link to a folder, as isDirectory follows links.
bool FileAccess::removeFile(const std::string& path) {
    if (path.empty() || isDirectory(path)) return false;
    return ::unlink(path.c_str()) == 0;
}

bool FileAccess::renameFile(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return false;
    // An existing file at the target is replaced in one step. The call fails when the two paths
    // are on different file systems.
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Gives bare names, subfolders included. A folder that cannot be opened gives an empty list, and
// an error on the way ends the listing with the names read so far.
std::vector<std::string> FileAccess::listFiles(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    // The system returns entries in no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void FileAccess::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(mutex_);
    lookupCache_.clear();
}

// An empty file and one that is missing or unreadable both give ""; use getBytesFromFile to tell
// them apart.
std::string FileAccess::getStringFromFile(const std::string& name) {
    std::string path = fullPathForFilename(name);
    std::string text;
    if (path.empty() || !readWholeFile(path, text)) return std::string();
    return text;
}

// Answers true with an empty out for an empty file, false when the file is missing or unreadable.
// Old contents of out are dropped in either case.
bool FileAccess::getBytesFromFile(const std::string& name, std::vector<unsigned char>& out) {
    out.clear();
    std::string path = fullPathForFilename(name);
    std::string bytes;
    if (path.empty() || !readWholeFile(path, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

namespace {

// Writes the bytes to a new temporary file beside `path` and syncs it;
// answers its name, "" (with `error` set) when it could not be written.
std::string writeSyncedTemporary(const std::string& path, const std::vector<unsigned char>& bytes, int& error) {
    static std::atomic<unsigned> counter{0};
    // Process id and counter keep the names of concurrent writers apart, for example
    // "a.json.tmp.4321.0". writerOfTemporary reads this ending back, so the two must change
    // together. Lying beside the target keeps the later rename or link on one file system.
    std::string temporary = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return "";
    }
    // The data must be on disk before the file gets its final name, or a crash could leave that
    // name pointing at incomplete content.
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Saved at once, because close and unlink below may overwrite errno.
    error = ok ? 0 : errno;
    // close can report a late write error; it counts only if nothing failed earlier, so the first
    // cause is the one kept.
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return "";
    }
    return temporary;
}

}  // namespace

namespace {

// The bytes in place of the file at `path`, all but the sync of its folder.
bool replaceWithSyncedTemporary(const std::string& path, const std::vector<unsigned char>& bytes) {
    if (path.empty() || path.back() == '/') return false;
    int error = 0;
    const std::string temporary = writeSyncedTemporary(path, bytes, error);
    // rename swaps the file in one step, so a reader opening the path gets the whole old file or
    // the whole new one.
    if (!temporary.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
    }
    if (error == 0) return true;
    AndroidLog::print(AndroidLog::ERROR, kTag, "cannot write %s: %s", path.c_str(), std::strerror(error));
    return false;
}

}  // namespace

bool FileAccess::writeBytesToFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    // On failure the old file is still in place and the folder has not changed, so there is
    // nothing to sync.
    if (!replaceWithSyncedTemporary(path, bytes)) return false;
    syncFolder(parentFolder(path));
    return true;
}

// Writes the files one by one and returns the paths that failed. A failure does not stop or undo
// the others, so the set as a whole is not written in one step. Three files in one folder cost one
// folder sync, made after the last of them is in place.
std::vector<std::string> FileAccess::writeStringsToFiles(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::string> failed;
    std::vector<std::string> folders;
    for (const auto& file : files) {
        if (!replaceWithSyncedTemporary(file.first, std::vector<unsigned char>(file.second.begin(), file.second.end()))) {
            failed.push_back(file.first);
            continue;
        }
        const std::string folder = parentFolder(file.first);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    for (const std::string& folder : folders) syncFolder(folder);
    return failed;
}

bool FileAccess::syncFile(const std::string& path) {
    // A descriptor opened for reading is enough for fsync, which flushes the file's data whoever
    // wrote it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    // Taken before close can change it; it has a meaning only when synced is false.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!synced) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "cannot sync %s: %s", path.c_str(), std::strerror(error));
        return false;
    }
    syncFolder(parentFolder(path));
    return true;
}

// Creates the file only if the path is still free, and tells a path already taken apart from a
// real failure. The content is complete and synced before the name appears, so another process
// never sees a partly written file.
FileAccess::NewFile FileAccess::writeBytesToNewFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    if (path.empty() || path.back() == '/') return NewFile::Failed;
    int error = 0;
    const std::string temporary = writeSyncedTemporary(path, bytes, error);
    if (!temporary.empty()) {
        // A link, unlike a rename, never replaces a file another process put there first.
        if (::link(temporary.c_str(), path.c_str()) != 0) error = errno;
        ::unlink(temporary.c_str());
    }
    // Someone else's file is an expected outcome here, so it is not logged as an error.
    if (error == EEXIST) return NewFile::AlreadyThere;
    if (error != 0) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "cannot write %s: %s", path.c_str(), std::strerror(error));
        return NewFile::Failed;
    }
    syncFolder(parentFolder(path));
    return NewFile::Written;
}

namespace {
// The process of a temporary's "<pid>.<n>" ending, or 0 for any other ending.
long writerOfTemporary(const std::string& ending) {
    // Both parts must consist of digits: "4321.7" gives 4321, while "4321" and "4321.7.bak" give
    // 0.
    auto digits = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };
    const std::size_t dot = ending.find('.');
    if (dot == std::string::npos || !digits(ending.substr(0, dot)) || !digits(ending.substr(dot + 1))) return 0;
    return std::strtol(ending.c_str(), nullptr, 10);
}
}  // namespace

int FileAccess::removeLeftoverTemporaries(const std::string& path) {
    const std::string folder = parentFolder(path);
    // For "save/a.json" the prefix is "a.json.tmp.". Without a slash find_last_of gives npos, and
    // npos + 1 wraps to 0, so the whole path is taken as the name.
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + ".tmp.";
    std::error_code error;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // A writer that still runs may be about to rename its file.
        const long pid = writerOfTemporary(name.substr(prefix.size()));
        // Signal 0 sends nothing and just checks whether the process exists. Only ESRCH proves
        // that the writer is gone; a refusal for lack of permission means it still runs, so its
        // file stays. This process's own temporaries stay for the same reason.
        if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        if (::unlink(entry.path().c_str()) == 0) {
            ++removed;
            AndroidLog::print(AndroidLog::INFO, kTag, "removed %s, left by a write that did not end",
                              entry.path().c_str());
        }
    }
    return removed;
}

bool FileAccess::writeStringToFile(const std::string& path, const std::string& text) {
    return writeBytesToFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

// Clears what lookups depend on; the writable path is kept.
void FileAccess::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    resolutionOrder_.clear();
    lookupCache_.clear();
}
