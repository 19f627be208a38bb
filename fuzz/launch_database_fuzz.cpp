// The launch on a damaged learner database. The first launch of the run
// installs the shipped database and records a learner; every input then
// starts from a copy of that data folder whose database file it changes, and
// launches, plays a few frames, goes to the background and comes back.
//
// Input: one byte of flags, then records of four bytes, each a 24-bit offset
// (little-endian, modulo the file's size) and the byte to put there. Flag 1
// also cuts the file at the first record's offset.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/LocalizationSystem.h"
#include "data/SQLDataStore.h"
#include "engine/AudioPlayer.h"
#include "engine/BackgroundTaskPool.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/NotificationHub.h"
#include "engine/PlatformHarness.h"
#include "engine/RefCounted.h"
#include "engine/SceneDirector.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrameCache.h"
#include "platform/DesktopJavaSide.h"
#include "platform/DesktopPreferenceFile.h"
#include "services/ServerSettings.h"
#include "support/FuzzEnvironment.h"

namespace {

namespace fs = std::filesystem;

void resetEngine() {
    EngineThread::bindToCurrentThread();
    EngineThread::discardPendingTasks();
    SceneDirector::getInstance()->reset();
    NotificationHub::getInstance()->removeEveryObserver();
    ReleasePool::current().drain();
    ReleasePool::current().drain();
}

// One run of the application on `dataFolder`, as the desktop host makes it.
void launch(const std::string& dataFolder) {
    resetEngine();
    PlatformHarness::Config config;
    config.assetRoot = std::string(Q2_ASSETS_DIR) + "/";
    config.writableDir = dataFolder;
    PlatformHarness::setJavaSideInstaller([dataFolder](const PlatformHarness::Config& c) {
        DesktopJavaSideConfig java;
        java.packageName = c.packageId;
        java.dataFolder = dataFolder;
        java.echoLogToStandardOutput = false;
        DesktopJavaSide::instance().install(java);
    });
    SceneDirector::getInstance()->setOpenGLView(nullptr);
    {
        PlatformHarness harness(config);
        GameApplication app;
        if (harness.start(app)) {
            harness.tickFrames(5);
            harness.enterBackground();
            harness.enterForeground();
            harness.tickFrames(5);
        }
        BackgroundTaskPool::getInstance()->waitUntilIdle();
        EngineThread::runPendingTasks();
        SQLDataStore::closeForTesting();
        SettingsStore::getInstance()->close();
        SpriteFrameCache::getInstance()->reset();
        ServerSettings::destroyInstance();
        LocalizationSystem::destroyInstance();
        AudioPlayer::getInstance()->reset();
    }
    PlatformHarness::setJavaSideInstaller(nullptr);
    FileAccess::getInstance()->reset();
    resetEngine();
    FuzzEnvironment::get().endOfInput();
}

struct Baseline {
    std::string folder;  // the data folder after the first launch
    std::vector<char> database;
};

const Baseline& baseline() {
    static const Baseline made = [] {
        Baseline b;
        b.folder = FuzzEnvironment::get().dataFolder() + "baseline/";
        fs::create_directories(b.folder);
        DesktopPreferenceFile(b.folder + DesktopJavaSide::kGlobalStoreFile)
            .set("com.tessavon.students", R"([{"name":"Maya","grade":"G2","grade_id":3,"active":true}])");
        launch(b.folder);
        std::ifstream in(b.folder + SQLDataStore::kDatabaseFileName, std::ios::binary);
        b.database.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (b.database.empty()) std::abort();
        return b;
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Baseline& base = baseline();
    std::vector<char> database = base.database;
    for (std::size_t i = 1; i + 4 <= size && !database.empty(); i += 4) {
        const std::size_t offset =
            (static_cast<std::size_t>(data[i]) | static_cast<std::size_t>(data[i + 1]) << 8 |
             static_cast<std::size_t>(data[i + 2]) << 16) % database.size();
        if (i == 1 && (data[0] & 1) != 0) database.resize(offset);
        if (offset < database.size()) database[offset] = static_cast<char>(data[i + 3]);
    }

    const std::string folder = FuzzEnvironment::get().dataFolder() + "launch/";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::copy(base.folder, folder, fs::copy_options::recursive);
    std::ofstream(folder + SQLDataStore::kDatabaseFileName, std::ios::binary | std::ios::trunc)
        .write(database.data(), static_cast<std::streamsize>(database.size()));
    launch(folder);
    return 0;
}
