// One host at a time on a data folder: the lock another process holds is
// found in use, and goes with that process however it ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "desktop/HostFolderLock.h"

namespace fs = std::filesystem;

namespace {

TEST(HostFolderLock, IsInUseWhileAnotherProcessHoldsItAndFreeOnceThatOneIsKilled) {
    const fs::path folder = fs::temp_directory_path() / ("q2-folder-lock-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        std::string why;
        const bool held = HostFolderLock::take(folder.string(), why) == HostFolderLock::Outcome::Held;
        if (write(ready[1], held ? "h" : "f", 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    ASSERT_EQ(got, 'h');
    std::string why;
    EXPECT_EQ(HostFolderLock::take(folder.string(), why), HostFolderLock::Outcome::InUse);

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(HostFolderLock::take(folder.string(), why), HostFolderLock::Outcome::Held) << why;
    EXPECT_EQ(fs::file_size(folder / HostFolderLock::kFileName), 0u) << "the lock file stays, empty";
    fs::remove_all(folder);
}

}  // namespace
