// Two processes on one data folder: a database that another process holds
// locked is waited for, and two hosts started together on a fresh folder
// both launch and play.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "HostRun.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

class HostSharedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("q2-host-shared-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        std::ofstream script(root / "board.txt");
        for (long frame = 100, cell = 0; frame < 7700; frame += 110, ++cell) {
            script << frame << " cell " << cell / 2 % 6 << " " << cell / 12 % 4 << "\n";
        }
    }
    void TearDown() override { fs::remove_all(root); }

    // The host on `data` playing the scripted board, its output read by the caller.
    pid_t startBoard(const fs::path& data, int& output) const {
        int out[2];
        if (pipe(out) != 0) return -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> words = {Q2_DESKTOP_BINARY, "--assets", Q2_ASSETS_DIR, "--data", data.string(),
                                          "--board", "--script", (root / "board.txt").string(), "--frames", "7800"};
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(&word[0]);
        argv.push_back(nullptr);
        pid_t child = -1;
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) child = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        output = out[0];
        return child;
    }
    // Reads until `wanted` has been printed (or the end), then answers all that was read.
    static std::string readUntil(int output, const std::string& wanted) {
        std::string seen;
        char buffer[4096];
        ssize_t got = 0;
        while (seen.find(wanted) == std::string::npos && (got = read(output, buffer, sizeof buffer)) > 0) {
            seen.append(buffer, static_cast<std::size_t>(got));
        }
        return seen;
    }
    static int exitCodeOf(pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int queryInt(const fs::path& data, const std::string& sql) const {
        return SqlDatabase::open((data / "tessavon-db.sqlite").string()).prepare(sql).readInt().value_or(-1);
    }

    fs::path root;
};

// The host is stopped once the board is on its way, the database locked for
// writing by this process, and the host let go: its play waits for the lock
// and is stored whole once it is free.
TEST_F(HostSharedFolder, ABusyDatabaseIsWaitedForInTheMiddleOfAPlay) {
    const fs::path data = root / "data";
    int first = -1;
    const std::string learnerMade = HostRun::run("--data " + data.string() + " --board --frames 3", &first);
    ASSERT_EQ(first, 0) << learnerMade;
    const int playsBefore = queryInt(data, "select count(*) from GamePlays");

    int output = -1;
    const pid_t host = startBoard(data, output);
    ASSERT_GT(host, 0);
    std::string out = readUntil(output, "board: a solo board without the story");
    SqlDatabase locker = SqlDatabase::open((data / "tessavon-db.sqlite").string());
    locker.execute("pragma busy_timeout = 0;");
    // The host may be stopped inside a write of its own: let it finish that and stop it again.
    bool locked = false;
    for (int attempt = 0; attempt < 200 && !locked; ++attempt) {
        kill(host, SIGSTOP);
        try {
            locker.execute("begin immediate;");
            locked = true;
        } catch (const std::exception&) {
            kill(host, SIGCONT);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ASSERT_TRUE(locked) << "the host never let the database go";
    kill(host, SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    locker.execute("commit;");
    out += readUntil(output, "\n--never printed--");
    close(output);
    const int code = exitCodeOf(host);

    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(out.find("FrameGuard"), std::string::npos) << out;
    const int answers = HostRun::occurrences(out, ": answer \"");
    ASSERT_GT(answers, 0) << out;
    EXPECT_EQ(queryInt(data, "select count(*) from GamePlays where status = 'PLAY_ENDED'"),
              HostRun::occurrences(out, ": game over, reason "))
        << out;
    EXPECT_EQ(queryInt(data, "select count(*) from GameLogs"), answers) << "every printed answer is stored";
    EXPECT_GT(queryInt(data, "select count(*) from GamePlays"), playsBefore);
}

// Both install, open and bootstrap the same new database at the same time.
TEST_F(HostSharedFolder, TwoHostsOnOneFreshFolderBothLaunchAndPlay) {
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path data = root / ("data" + std::to_string(round));
        int outputs[2] = {-1, -1};
        const pid_t hosts[2] = {startBoard(data, outputs[0]), startBoard(data, outputs[1])};
        for (int i = 0; i < 2; ++i) {
            ASSERT_GT(hosts[i], 0);
            const std::string out = readUntil(outputs[i], "\n--never printed--");
            close(outputs[i]);
            EXPECT_EQ(exitCodeOf(hosts[i]), 0) << out;
            EXPECT_EQ(out.find("in memory only"), std::string::npos) << out;
            EXPECT_EQ(out.find("FrameGuard"), std::string::npos) << out;
            EXPECT_NE(out.find(": game over, reason "), std::string::npos) << out;
        }
        // When both play the same learner, the later start of a play ends the other's unfinished one.
        EXPECT_GE(queryInt(data, "select count(*) from GamePlays where status = 'PLAY_ENDED'"), 1);
        EXPECT_EQ(queryInt(data, "select count(*) from Worlds"), 4) << "one whole database";
    }
}

}  // namespace
