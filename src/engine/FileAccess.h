#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Asset lookup and file I/O. A name is looked up under every search path, and
// within each under every resolution folder placed between the name's
// directory and its base name ("Assets/x/" + "ipad/" + "a.png"), then plainly;
// the first hit wins and is cached until purged. Every search path and
// resolution entry ends in "/" (added when missing) and is kept as given; an
// empty entry stays empty. With no search paths a name is tried as given,
// relative to the working directory. Changing the search paths or the
// resolution order purges the cache. The writable path starts as the working
// directory.
class FileAccess {
public:
    static FileAccess* getInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return resolutionOrder_; }

    // The folder for learner data and settings, made absolute; ends in "/".
    const std::string& getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& path);

    std::string fullPathForFilename(const std::string& name);  // "" when not found
    bool isFileExist(const std::string& path);  // absolute, or looked up
    bool isDirectoryExist(const std::string& path);
    bool createDirectory(const std::string& path);  // with parents
    bool removeDirectory(const std::string& path);  // recursive
    bool removeFile(const std::string& path);
    bool renameFile(const std::string& from, const std::string& to);
    std::vector<std::string> listFiles(const std::string& directory);  // names, sorted
    void purgeCachedEntries();

    std::string getStringFromFile(const std::string& name);  // "" when unreadable
    bool getBytesFromFile(const std::string& name, std::vector<unsigned char>& out);
    // Writes atomically (a temporary file renamed over the target), durable on
    // return; while a WriteBatch is open on the calling thread, the sync of the
    // folder's entry waits for the batch to close (one sync for each folder).
    bool writeBytesToFile(const std::string& path, const std::vector<unsigned char>& bytes);
    bool writeStringToFile(const std::string& path, const std::string& text);
    // Each text to its path as writeStringToFile does, each folder synced once
    // after the last rename in it. Answers the paths that could not be written.
    std::vector<std::string> writeStringsToFiles(const std::vector<std::pair<std::string, std::string>>& files);
    // The same for a file that must not exist yet: a file put at `path`
    // meanwhile (by another process) is kept and answered AlreadyThere.
    enum class NewFile { Written, AlreadyThere, Failed };
    NewFile writeBytesToNewFile(const std::string& path, const std::vector<unsigned char>& bytes);
    // Syncs what was written to the file at `path`, and its folder's entry as
    // a write does (with the open batch's). False (one log line) when it fails.
    bool syncFile(const std::string& path);
    // Removes the temporary files ("<path>.tmp.<process>.<n>") such writes of
    // `path` leave behind when their process is killed, those of processes
    // that no longer run; one log line each. Answers how many went.
    int removeLeftoverTemporaries(const std::string& path);

    // Test and host hook: back to an empty lookup with no search paths and no
    // resolution folders (the writable path stays).
    void reset();

private:
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutionOrder_;
    std::string writablePath_;
    std::map<std::string, std::string> lookupCache_;
    // Lookups may come from worker threads (migrations, pool tasks).
    mutable std::mutex mutex_;
};
