// First launch to first frame on the desktop host: the host is started on a
// new data folder (the shipped database is installed, the learner list of the
// device-wide store applied, the parent account created) and the time runs
// until the host takes a key press that a script puts before the second
// frame: the first frame has ended, and with it the launch's writes. The
// host's own exit, which waits for the background pool, is not counted. The
// warm launch is the same on a data folder a first launch has made.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Starts the host and answers the seconds until it has taken the scripted key
// after its first frame (or -1).
double secondsUntilFirstFrame(const std::string& data, const std::string& script) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string binary = Q2_DESKTOP_BINARY;
    std::string assets = Q2_ASSETS_DIR;
    std::vector<std::string> words = {binary, "--data", data, "--assets", assets, "--frames", "2", "--script", script};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double seconds = -1;
    if (spawned == 0) {
        std::string seen;
        char buffer[4096];
        ssize_t got = 0;
        while (seconds < 0 && (got = read(out[0], buffer, sizeof buffer)) > 0) {
            seen.append(buffer, static_cast<std::size_t>(got));
            if (seen.find("Key released: 6") != std::string::npos) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        }
        while (read(out[0], buffer, sizeof buffer) > 0) {
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    close(out[0]);
    return seconds;
}

void BM_FirstLaunchToFirstFrame(benchmark::State& state) {
    char pattern[] = "/tmp/first-launch-bench-XXXXXX";
    const std::string root = mkdtemp(pattern);
    const std::string script = root + "/first-frame.txt";
    std::ofstream(script) << "1 key 6\n";
    int run = 0;
    for (auto _ : state) {
        const std::string data = root + "/data" + std::to_string(run++);
        const double seconds = secondsUntilFirstFrame(data, script);
        if (seconds < 0) {
            state.SkipWithError("the host did not reach its first frame");
            break;
        }
        state.SetIterationTime(seconds);
        std::filesystem::remove_all(data);
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_FirstLaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WarmLaunchToFirstFrame(benchmark::State& state) {
    char pattern[] = "/tmp/warm-launch-bench-XXXXXX";
    const std::string root = mkdtemp(pattern);
    const std::string script = root + "/first-frame.txt";
    std::ofstream(script) << "1 key 6\n";
    const std::string data = root + "/data";
    if (secondsUntilFirstFrame(data, script) < 0) state.SkipWithError("the first launch did not reach its first frame");
    for (auto _ : state) {
        const double seconds = secondsUntilFirstFrame(data, script);
        if (seconds < 0) {
            state.SkipWithError("the host did not reach its first frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_WarmLaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
