/*
 * Builds a throwaway folder tree and points the engine's file access and the desktop Java side at
 * it, once per process. The constructor does the whole setup, so a target has to call get() before
 * it touches engine files or stores. After that each input writes its assets, runs, and ends with
 * endOfInput(), while the folders and the stores in them last until exit.
 */
#include "support/FuzzEnvironment.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/AndroidLog.h"
#include "engine/EngineAssert.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/JavaBridgeDesktop.h"
#include "engine/RefCounted.h"
#include "platform/DesktopJavaSide.h"

FuzzEnvironment& FuzzEnvironment::get() {
    static FuzzEnvironment environment;
    return environment;
}

FuzzEnvironment::FuzzEnvironment() {
    // Every settings write is flushed to disk; memory-backed files keep that
    // cheap. A run that crashes leaves its folder behind, so scripts name one
    // they remove afterwards.
    const char* scratch = std::getenv("Q2_FUZZ_SCRATCH");
    // A variable that is set but empty counts as unset; the system's temporary folder is the last
    // resort.
    const std::filesystem::path base = scratch != nullptr && *scratch != '\0' ? std::filesystem::path(scratch)
                                       : std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "q2-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
    // string then holds the real name.
    if (mkdtemp(&pattern[0]) == nullptr) std::abort();
    root_ = pattern;
    data_ = root_ + "/data/";
    assets_ = root_ + "/assets/";
    std::filesystem::create_directories(data_);
    std::filesystem::create_directories(assets_);

    // The thread that makes the first get() call becomes the engine thread, so that call belongs
    // on the thread that runs the inputs.
    EngineThread::bindToCurrentThread();
    EngineAssert::setAbortOnFailure(true);
    AndroidLog::setEcho(false);
    FileAccess* files = FileAccess::getInstance();
    files->reset();
    files->setWritablePath(data_);
    files->setSearchPaths({assets_});
    DesktopJavaSideConfig java;
    java.dataFolder = data_;
    java.echoLogToStandardOutput = false;
    DesktopJavaSide::instance().install(java);
}

FuzzEnvironment::~FuzzEnvironment() {
    // The error_code form does not throw on a file system error; an exception leaving a destructor
    // would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void FuzzEnvironment::writeAsset(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path path = std::filesystem::path(assets_) / relative;
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the cached lookups are dropped.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    FileAccess::getInstance()->purgeCachedEntries();
}

void FuzzEnvironment::useShippedAssets() const {
    // Each call adds the path again, so call it once per process, as the learner list target does
    // from a static initialiser.
    FileAccess::getInstance()->addSearchPath(std::string(Q2_ASSETS_DIR) + "/");
}

void FuzzEnvironment::endOfInput() const {
    ReleasePool::current().drain();
    // The second drain is for objects that land in the pool while the first one runs.
    ReleasePool::current().drain();
    AndroidLog::clear();
    DesktopJavaSide::instance().clearLoggedLines();
    JavaBridgeDesktop::instance().clearCalls();
}
