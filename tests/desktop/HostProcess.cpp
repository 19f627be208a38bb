/*
 * Forks and execs the host binary with both its output streams sent to a file, which a test can
 * poll while the process runs. The methods share pid_: it is positive while a child is still to be
 * reaped and -1 once wait() or kill() has reaped it, so later calls and the destructor signal
 * nobody.
 */
#include "HostProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

HostProcess::HostProcess(const std::vector<std::string>& arguments, const std::string& outputFile)
    : outputFile_(outputFile) {
    // Everything is made before the fork: the child only redirects and execs.
    std::vector<std::string> all = {Q2_DESKTOP_BINARY, "--assets", Q2_ASSETS_DIR};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, so `all` must not change from here to the exec.
    for (std::string& argument : all) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    // The descriptor itself closes at exec, while the dup2 copies don't inherit that flag and stay
    // open as the host's output.
    const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_ = ::fork();
    if (pid_ == 0) {
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (out >= 0) ::close(out);
}

HostProcess::~HostProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::string HostProcess::output() const {
    std::ifstream in(outputFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool HostProcess::waitForOutput(const std::string& text, double seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (output().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look catches text written during the final sleep; with zero seconds it is the only
    // check.
    return output().find(text) != std::string::npos;
}

int HostProcess::wait(double seconds) {
    if (pid_ <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    pid_ = -1;
    // An end by a signal gives -1, the same answer as the timeout above.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void HostProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}
