// How often a launch waits for the disk: every durable sync the process asks
// the kernel for (fsync, fdatasync) is counted, from the launch to its second
// frame and the hand-over of its background jobs, as the host runs it. Each
// step's writes are still on disk when the step returns (the launch's when
// its first frame does).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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
#include "engine/SceneDirector.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrameCache.h"
#include "engine/WriteBatch.h"
#include "platform/DesktopJavaSide.h"
#include "services/ServerSettings.h"
#include "support/EngineFixture.h"
#include "support/SqliteSyncWatch.h"

namespace fs = std::filesystem;

namespace {
std::atomic<int> syncsAsked{0};
std::atomic<int> folderSyncsAsked{0};
std::atomic<SqliteSyncWatch*> currentWatch{nullptr};

void countSync(int fd) {
    ++syncsAsked;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) ++folderSyncsAsked;
    // A file of SQLite's that the app syncs itself is on disk as well.
    char target[4096];
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof(target) - 1);
    SqliteSyncWatch* watch = currentWatch.load();
    if (length > 0 && watch != nullptr) watch->syncedElsewhere(std::string(target, static_cast<std::size_t>(length)));
}

template <class Call>
Call next(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}
}  // namespace

// In place of the C library's, for the whole test program (SQLite's calls included).
extern "C" int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    countSync(fd);
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = next<int (*)(int)>("fdatasync");
    countSync(fd);
    return real(fd);
}

namespace {

// At most this many on a new data folder, and on one launched before. (A
// host process syncs the folder once more at its first settings commit: the
// settings file stays open here from one launch to the next.) The launch and
// its first frame are one step: their writes are durable together when the
// frame ends.
const int kFirstLaunchSyncs = 10;
const int kWarmLaunchSyncs = 4;

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LaunchSyncs : public ::testing::Test {
protected:
    void SetUp() override {
        currentWatch = &watch;
        folder = (fs::temp_directory_path() / ("q2-launch-syncs-" + std::to_string(::getpid()))).string() + "/";
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        currentWatch = nullptr;
        SettingsStore::getInstance()->close();
        fs::remove_all(folder);
    }

    // One run of the app on the folder, as the host makes it; answers the
    // syncs it asked for.
    int launch() {
        const int before = syncsAsked.load();
        int asked = 0;
        EngineFixture::resetEngine();
        PlatformHarness::Config config;
        config.assetRoot = Q2_ASSETS_DIR;
        config.writableDir = folder;
        const std::string data = folder;
        PlatformHarness::setJavaSideInstaller([data](const PlatformHarness::Config& c) {
            DesktopJavaSideConfig java;
            java.packageName = c.packageId;
            java.dataFolder = data;
            java.echoLogToStandardOutput = false;
            DesktopJavaSide::instance().install(java);
        });
        SceneDirector::getInstance()->setOpenGLView(nullptr);
        {
            GameApplication app;
            auto harness = std::make_unique<PlatformHarness>(config);
            EXPECT_TRUE(harness->start(app));
            EXPECT_TRUE(WriteBatch::isOpen()) << "the launch's writes wait for the end of the first frame";
            for (int frame = 0; frame < 2; ++frame) {
                harness->tick();
                expectEverythingOnDisk("frame " + std::to_string(frame));
            }
            BackgroundTaskPool::getInstance()->waitUntilIdle();
            EngineThread::runPendingTasks();
            expectEverythingOnDisk("the hand-over of the background jobs");
            asked = syncsAsked.load() - before;
            // The settings stay open, as the host leaves them at its exit.
            SQLDataStore::closeForTesting();
            SpriteFrameCache::getInstance()->reset();
            ServerSettings::destroyInstance();
            LocalizationSystem::destroyInstance();
            AudioPlayer::getInstance()->reset();
            NotificationHub::getInstance()->setRecording(false);
            harness.reset();
        }
        PlatformHarness::setJavaSideInstaller(nullptr);
        FileAccess::getInstance()->reset();
        EngineFixture::resetEngine();
        return asked;
    }
    // SQLite's files have no write that was not synced, and the Java side's
    // local store on disk holds what the launch counted.
    void expectEverythingOnDisk(const std::string& when) {
        EXPECT_EQ(watch.unsyncedFiles(), std::vector<std::string>{}) << "after " << when;
        EXPECT_NE(fileText(folder + DesktopJavaSide::kLocalStoreFile).find("com.tessavon.app.usage="), std::string::npos)
            << "after " << when;
    }

    std::string folder;
    SqliteSyncWatch watch;
};

TEST_F(LaunchSyncs, AFirstAndAWarmLaunchSyncOnceForEachStepThatWrites) {
    const int first = launch();
    const int warm = launch();
    EXPECT_GT(first, 0);
    EXPECT_LE(first, kFirstLaunchSyncs);
    EXPECT_LE(warm, kWarmLaunchSyncs) << "the counts of app uses and runs and the home's music change";
    RecordProperty("first_launch_syncs", first);
    RecordProperty("warm_launch_syncs", warm);
    std::printf("syncs: first launch %d, warm launch %d\n", first, warm);
}

// The files a step writes in one folder cost one sync of the folder, when the
// step returns; outside a step each write syncs its folder before it returns.
TEST_F(LaunchSyncs, TheFilesOfAStepInOneFolderSyncItOnceWhenTheStepReturns) {
    struct Case {
        const char* name;
        bool inAStep;
        int folderSyncsBeforeTheEnd;
    };
    const std::vector<Case> cases = {{"outside a step", false, 3}, {"in a step", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileAccess* files = FileAccess::getInstance();
        const std::string prefix = folder + c.name;
        const int before = folderSyncsAsked.load();
        int beforeTheEnd = 0;
        {
            std::unique_ptr<WriteBatch> step(c.inAStep ? new WriteBatch() : nullptr);
            EXPECT_TRUE(files->writeStringToFile(prefix + " one", "1"));
            EXPECT_EQ(files->writeStringsToFiles({{prefix + " two", "2"}, {prefix + " three", "3"}}),
                      std::vector<std::string>{});
            EXPECT_EQ(files->writeBytesToNewFile(prefix + " four", {'4'}), FileAccess::NewFile::Written);
            beforeTheEnd = folderSyncsAsked.load() - before;
        }
        EXPECT_EQ(beforeTheEnd, c.folderSyncsBeforeTheEnd);
        EXPECT_EQ(folderSyncsAsked.load() - before, c.inAStep ? 1 : 3);
        EXPECT_EQ(fileText(prefix + " four"), "4");
    }
}

}  // namespace
