/*
 * Runs the desktop host as a child process joined to the test by two pipes: one feeds its standard
 * input, the other brings back its standard output and standard error merged. start() must come
 * first; playTo() and playUntil() then send script lines and take printed lines from readLine(),
 * which keeps unread bytes in a buffer shared by all calls. finish() ends the script and collects
 * the exit code, while the destructor kills a host that was not waited for.
 */
#include "HostDriver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

HostDriver::~HostDriver() { stop(); }

bool HostDriver::start(const std::vector<std::string>& arguments) {
    int toHost[2];
    int fromHost[2];
    // Close-on-exec keeps the test's own pipe ends out of the host; otherwise the host would hold
    // a write end of its own input and never see that input end. The dup2 copies below do not
    // inherit the flag, so they survive execv.
    if (::pipe2(toHost, O_CLOEXEC) != 0) return false;
    if (::pipe2(fromHost, O_CLOEXEC) != 0) {
        ::close(toHost[0]);
        ::close(toHost[1]);
        return false;
    }
    std::vector<std::string> words = {Q2_DESKTOP_BINARY, "--assets", Q2_ASSETS_DIR, "--script", "-"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into `words`, so that vector must not change from here until execv.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(toHost[0], STDIN_FILENO);
        ::dup2(fromHost[1], STDOUT_FILENO);
        ::dup2(fromHost[1], STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(toHost[0]);
    ::close(fromHost[1]);
    input_ = toHost[1];
    output_ = fromHost[0];
    // A host that ended must not end the test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    // After a failed fork the pipe ends stay in the members, and stop() closes them.
    return pid_ > 0;
}

// The patience starts anew at every poll, so it bounds a silence and not the whole wait. A half
// line stays in `buffered_` for the next turn or call.
bool HostDriver::readLine(std::string& line, int patienceSeconds) {
    for (;;) {
        const std::size_t end = buffered_.find('\n');
        if (end != std::string::npos) {
            line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return true;
        }
        if (output_ < 0) return false;
        pollfd ready{output_, POLLIN, 0};
        const int polled = ::poll(&ready, 1, patienceSeconds * 1000);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return false;
        char chunk[65536];
        const ssize_t got = ::read(output_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ::close(output_);
            output_ = -1;
            if (buffered_.empty()) return false;
            // A last line without a newline gets one here, so the next turn hands it out before
            // the end is reported.
            buffered_ += '\n';
            continue;
        }
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

bool HostDriver::playTo(long frame, const std::vector<std::string>& lines, std::vector<std::string>& log,
                        std::string& tree, int patienceSeconds) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    if (!send(text + std::to_string(frame) + " dump\n")) return false;
    const std::string heading = "--- running scene at frame " + std::to_string(frame) + " ---";
    const std::string closing = "--- end of the running scene at frame " + std::to_string(frame) + " ---";
    tree.clear();
    bool inTree = false;
    std::string line;
    while (readLine(line, patienceSeconds)) {
        // Both marks carry the frame number, so the tree of another frame is not taken for this
        // one.
        if (line == closing) return true;
        if (line == heading) {
            inTree = true;
        } else if (inTree) {
            tree += line + "\n";
        } else {
            log.push_back(line);
        }
    }
    return false;
}

bool HostDriver::playUntil(const std::vector<std::string>& lines, const std::string& part, std::vector<std::string>& log,
                           int patienceSeconds) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    if (!send(text)) return false;
    std::string line;
    while (readLine(line, patienceSeconds)) {
        // The matching line is used up and does not enter `log`.
        if (line.find(part) != std::string::npos) return true;
        log.push_back(line);
    }
    return false;
}

bool HostDriver::send(const std::string& text) {
    // A pipe may take only part of the text, so the loop goes on from the first unsent byte.
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t wrote = ::write(input_, text.data() + sent, text.size() - sent);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        sent += static_cast<std::size_t>(wrote);
    }
    return true;
}

int HostDriver::finish(std::vector<std::string>& log) {
    // The input has to close before the reading starts, as its end tells the host that no more
    // script follows.
    if (input_ >= 0) {
        ::close(input_);
        input_ = -1;
    }
    std::string line;
    while (readLine(line, 60)) log.push_back(line);
    int status = 0;
    if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
        // The process is reaped, so stop() must no longer signal this number.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return -1;
}

void HostDriver::stop() {
    if (input_ >= 0) ::close(input_);
    if (output_ >= 0) ::close(output_);
    input_ = output_ = -1;
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}
