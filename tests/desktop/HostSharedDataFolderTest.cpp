// Two processes on one data folder: a database that another process holds
// locked is waited for; one host at a time plays on a folder (another exits
// at launch, leaving it as it is), and a run whose learner store falls back
// to memory stops there.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "HostRun.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Four touches on a board's cells in its first seconds.
const char* const kTouches = "240 cell 0 0\n300 cell 1 0\n360 cell 2 1\n420 cell 3 2\n";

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

    // The host on the shipped assets with `arguments`, its output (standard
    // output and error) read by the caller; with `input`, its standard input
    // is a pipe the caller writes (--script -).
    static pid_t start(std::vector<std::string> arguments, int& output, int* input = nullptr) {
        int out[2];
        int in[2] = {-1, -1};
        if (pipe(out) != 0 || (input != nullptr && pipe(in) != 0)) return -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (input != nullptr) {
            posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
            posix_spawn_file_actions_addclose(&actions, in[1]);
        }
        std::vector<std::string> words = {Q2_DESKTOP_BINARY, "--assets", Q2_ASSETS_DIR};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(&word[0]);
        argv.push_back(nullptr);
        pid_t child = -1;
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) child = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        output = out[0];
        if (input != nullptr) {
            close(in[0]);
            *input = in[1];
        }
        return child;
    }
    // The host on `data` playing the scripted board.
    pid_t startBoard(const fs::path& data, int& output) const {
        return start({"--data", data.string(), "--board", "--script", (root / "board.txt").string(), "--frames", "7800"},
                     output);
    }
    // A board of seed `seed` on `data` whose script comes on standard input:
    // the host waits for it before its first frame ends, which ends the
    // launch's step (the install of a new database with it). Answers once the
    // board is built.
    pid_t startBoardWaitingForItsScript(const fs::path& data, const char* seed, int& output, int& input,
                                        std::string& printed) const {
        const pid_t host =
            start({"--data", data.string(), "--board", "--seed", seed, "--script", "-", "--frames", "7000"}, output,
                  &input);
        printed = readUntil(output, "board: a solo board without the story");
        return host;
    }
    // The lines on the host's standard input, which then ends.
    static void send(int& input, const std::string& lines) {
        signal(SIGPIPE, SIG_IGN);  // a host that ended fails the write, not the test program
        EXPECT_EQ(write(input, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
        close(input);
        input = -1;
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
    // Every entry of the folder with its size and time of change.
    static std::map<std::string, std::string> stateOf(const fs::path& folder) {
        std::map<std::string, std::string> state;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const bool file = entry.is_regular_file();
            state[entry.path().string()] =
                std::to_string(file ? entry.file_size() : 0) + " " +
                std::to_string(entry.last_write_time().time_since_epoch().count());
        }
        return state;
    }
    // What a host that found the folder in use prints: one line, and nothing else.
    static void expectTheFolderInUse(const std::string& out) {
        EXPECT_EQ(HostRun::occurrences(out, "\n"), 1) << out;
        EXPECT_EQ(out.rfind("quazzle2-desktop: the data folder ", 0), 0u) << out;
        EXPECT_NE(out.find(" is in use by another process"), std::string::npos) << out;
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

// Two hosts started together on a fresh folder, for the same learner: the one
// that holds the folder plays and keeps every answer it prints, the other
// exits at launch with one line. Each play that ends counts its candies.
TEST_F(HostSharedFolder, OfTwoHostsStartedTogetherOneKeepsEveryAnswerAndTheOtherExitsAtLaunch) {
    const fs::path data = root / "data";
    const fs::path touches = root / "touches.txt";
    std::ofstream(touches) << kTouches;
    int outputs[2] = {-1, -1};
    const pid_t hosts[2] = {
        start({"--data", data.string(), "--board", "--seed", "5", "--script", touches.string(), "--frames", "7000"},
              outputs[0]),
        start({"--data", data.string(), "--board", "--seed", "6", "--script", touches.string(), "--frames", "7000"},
              outputs[1])};
    int played = 0, answers = 0, correct = 0, ends = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("host " + std::to_string(i));
        ASSERT_GT(hosts[i], 0);
        const std::string out = readUntil(outputs[i], "\n--never printed--");
        close(outputs[i]);
        const int code = exitCodeOf(hosts[i]);
        if (code == 1) {
            expectTheFolderInUse(out);
            continue;
        }
        EXPECT_EQ(code, 0) << out;
        ++played;
        answers += HostRun::occurrences(out, ": answer \"");
        correct += HostRun::occurrences(out, "\" correct; score ");
        ends += HostRun::occurrences(out, ": game over, reason ");
        EXPECT_EQ(out.find("in memory only"), std::string::npos) << out;
        EXPECT_EQ(out.find("FrameGuard"), std::string::npos) << out;
        EXPECT_NE(out.find(": game over, reason "), std::string::npos) << out;
    }
    EXPECT_GE(played, 1);
    EXPECT_EQ(queryInt(data, "select count(*) from GameLogs"), answers) << "every printed answer is stored";
    EXPECT_EQ(queryInt(data, "select count(*) from GamePlays where status = 'PLAY_ENDED'"), ends);
    EXPECT_EQ(queryInt(data, "select coalesce(sum(totalCandiesCollected), 0) from GamePlays"), correct)
        << "each candy eaten is counted once";
    EXPECT_EQ(queryInt(data, "select count(*) from Worlds"), 4) << "one whole database";
}

// A host whose first frame waits (for its script, here) holds the folder
// through it: a host launched meanwhile exits at once with one line and
// leaves every file as it is, and the first then keeps every answer it prints.
TEST_F(HostSharedFolder, AHostWaitingInItsFirstFrameKeepsTheFolderFromAnotherLaunch) {
    const fs::path data = root / "data";
    int output = -1, input = -1;
    std::string out;
    const pid_t first = startBoardWaitingForItsScript(data, "5", output, input, out);
    ASSERT_GT(first, 0);
    ASSERT_NE(out.find("board: a solo board without the story"), std::string::npos) << out;
    const auto before = stateOf(data);

    int otherOutput = -1;
    const pid_t other = start({"--data", data.string(), "--board", "--frames", "3"}, otherOutput);
    ASSERT_GT(other, 0);
    const std::string otherOut = readUntil(otherOutput, "\n--never printed--");
    close(otherOutput);
    EXPECT_EQ(exitCodeOf(other), 1) << otherOut;
    expectTheFolderInUse(otherOut);
    EXPECT_EQ(stateOf(data), before) << "the folder in use is left as it is";

    // The last line holds the run on to the end of the play, which stores it.
    send(input, std::string(kTouches) + "6999 dump\n");
    out += readUntil(output, "\n--never printed--");
    close(output);
    ASSERT_EQ(exitCodeOf(first), 0) << out;
    EXPECT_EQ(out.find("in memory only"), std::string::npos) << out;
    const int answers = HostRun::occurrences(out, ": answer \"");
    ASSERT_GT(answers, 0) << out;
    EXPECT_EQ(queryInt(data, "select count(*) from GameLogs"), answers) << "every printed answer is stored";
}

// A file put in place of the database the launch's step installs, by a
// process that takes no lock (this test): when the step ends the store falls
// back to memory, and the host stops there with one line, before it prints an
// answer it would not keep. The other's file stays.
struct FallBack {
    const char* name;
    const char* script;  // on standard input once the board is built
};

void PrintTo(const FallBack& c, std::ostream* out) { *out << c.name; }

class HostStoreFallsBackToMemory : public HostSharedFolder, public ::testing::WithParamInterface<FallBack> {};

TEST_P(HostStoreFallsBackToMemory, TheRunStopsThereWithOneLine) {
    const fs::path data = root / "data";
    int output = -1, input = -1;
    std::string out;
    const pid_t host = startBoardWaitingForItsScript(data, "5", output, input, out);
    ASSERT_GT(host, 0);
    ASSERT_NE(out.find("board: a solo board without the story"), std::string::npos) << out;
    ASSERT_FALSE(fs::exists(data / "tessavon-db.sqlite")) << "the install is pending until the step ends";
    std::ofstream(data / "tessavon-db.sqlite", std::ios::binary) << "another process's file";

    send(input, GetParam().script);
    out += readUntil(output, "\n--never printed--");
    close(output);
    EXPECT_EQ(exitCodeOf(host), 1) << out;
    EXPECT_EQ(HostRun::occurrences(out, "\nquazzle2-desktop: "), 1) << out;
    EXPECT_NE(out.find("\nquazzle2-desktop: the learners' data is kept in memory only from now on"), std::string::npos)
        << out;
    EXPECT_EQ(out.find(": answer \""), std::string::npos) << out;
    std::ifstream kept(data / "tessavon-db.sqlite", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()),
              "another process's file");
}

INSTANTIATE_TEST_SUITE_P(
    Host, HostStoreFallsBackToMemory,
    ::testing::Values(FallBack{"AtTheEndOfTheFirstFrame", kTouches},
                      // The run ends before its first frame, which ends the step as it exits.
                      FallBack{"AtTheEndOfARunOfNoFrame", ""}),
    [](const ::testing::TestParamInfo<FallBack>& info) { return std::string(info.param.name); });

}  // namespace
