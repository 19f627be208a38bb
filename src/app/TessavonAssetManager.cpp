/*
 * Prepares the writable content folders and adds content folders to the file search paths. The
 * shared instance runs init before anyone receives it, which creates the folders and appends the
 * locale folders already on disk. Downloads and the asset path go through the Java side, and
 * syncRemoteAssets then places the reported folder ahead of the others.
 */
#include "app/TessavonAssetManager.h"

#include <algorithm>

#include "app/CLSLOG.h"
#include "app/JNIHelper.h"
#include "app/LocalizationSystem.h"
#include "engine/BoxedString.h"
#include "engine/FileAccess.h"

const char* const TessavonAssetManager::kJavaClass = "com/tessavon/nativeinfo/TessavonAssetManager";

namespace {
// Compares exact text, so a path must carry the same trailing slash as the stored entry to count
// as present.
bool isSearchPath(const std::string& path) {
    const auto& paths = FileAccess::getInstance()->getSearchPaths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}
}  // namespace

TessavonAssetManager* TessavonAssetManager::getInstance() {
    // The static initialiser runs once, even with several threads. init must not call getInstance,
    // as that would re-enter this initialisation.
    static TessavonAssetManager* instance = [] {
        auto* manager = new TessavonAssetManager();
        manager->init();
        return manager;
    }();
    return instance;
}

TessavonAssetManager::TessavonAssetManager()
    : remoteAssetFolder_(FileAccess::getInstance()->getWritablePath() + "remote_assets/"),
      printablesFolder_(FileAccess::getInstance()->getWritablePath() + "Printable" + "/") {}

void TessavonAssetManager::init() {
    FileAccess* files = FileAccess::getInstance();
    if (!files->isDirectoryExist(remoteAssetFolder_)) files->createDirectory(remoteAssetFolder_);
    if (!files->isDirectoryExist(printablesFolder_)) files->createDirectory(printablesFolder_);
    for (const std::string& locale : LocalizationSystem::getSupportedLocales()) {
        const std::string folder = remoteAssetFolder_ + locale + "/";
        // The second test keeps a repeated init from listing a folder twice.
        if (files->isDirectoryExist(folder) && !isSearchPath(folder)) files->addSearchPath(folder);
    }
}

bool TessavonAssetManager::isAssetDownloadedForLocale(const std::string&) { return true; }

void TessavonAssetManager::downloadAssetsForLocale(const std::string& locale) {
    JNIHelper::invokeVoidMethodWithStringArgument("downloadAssetsForLocale", kJavaClass, locale);
}

void TessavonAssetManager::restartDownload() {}

void TessavonAssetManager::stopDownload() {}

void TessavonAssetManager::purgeRemoteAssets() {
    FileAccess* files = FileAccess::getInstance();
    files->removeDirectory(remoteAssetFolder_);
    // Cached look-ups may still name the deleted files, so they are dropped after the removal. The
    // folder is then made again, but without its locale subfolders.
    files->purgeCachedEntries();
    files->createDirectory(remoteAssetFolder_);
}

std::string TessavonAssetManager::getAssetPath() {
    return JNIHelper::invokeStringMethod("getAssetPath", kJavaClass)->text();
}

void TessavonAssetManager::syncRemoteAssets() {
    std::string path = getAssetPath();
    // This test must come before the slash is added, or an empty answer would turn into "/", the
    // file system root.
    if (path.empty()) return;
    path += "/";
    CLSLOG("TessavonAssetManager| Assets found: %s", path.c_str());
    // Later calls with the same folder end here, so the path is added and its files are logged
    // once.
    if (isSearchPath(path)) return;
    CLSLOG("TessavonAssetManager| Path(%s) added to search path", path.c_str());
    FileAccess* files = FileAccess::getInstance();
    files->addSearchPath(path, true);
    for (const std::string& searchPath : files->getSearchPaths()) {
        CLSLOG("TessavonAssetManager| search path: %s", searchPath.c_str());
    }
    for (const std::string& file : files->listFiles(path)) {
        CLSLOG("TessavonAssetManager| file: %s", file.c_str());
    }
    // This look-up only writes to the log. Its relative name is resolved through the search paths,
    // which is why it follows addSearchPath.
    if (files->isFileExist("zh-Hans.lproj/Localizable.json")) {
        CLSLOG("TessavonAssetManager| zh-Hans.lproj/Localizable.json file found!");
    } else {
        CLSLOG("TessavonAssetManager| zh-Hans.lproj/Localizable.json file NOT found :(");
    }
}
