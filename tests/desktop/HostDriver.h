#pragma once
// The desktop host run as a child process on the shipped assets with its
// script read from a pipe (--script -): a test writes the next lines of the
// script, ending with a "dump" line, and reads what the host printed up to
// that frame's tree, so it can choose its next touches from the screen.
#include <sys/types.h>

#include <string>
#include <vector>

class HostDriver {
public:
    HostDriver() = default;
    HostDriver(const HostDriver&) = delete;
    HostDriver& operator=(const HostDriver&) = delete;
    ~HostDriver();

    // Starts the host with these arguments (besides --assets and --script).
    bool start(const std::vector<std::string>& arguments);
    // Sends the lines and "FRAME dump", then reads until the host has
    // printed the tree after `frame`: `log` gets the lines printed before
    // it, `tree` the tree. False when the host ended or printed nothing for
    // `patienceSeconds`; `log` then holds what it printed.
    bool playTo(long frame, const std::vector<std::string>& lines, std::vector<std::string>& log, std::string& tree,
                int patienceSeconds = 60);
    // Sends the lines alone and reads until the host prints a line holding
    // `part`; `log` gets the lines printed before it. False as above.
    bool playUntil(const std::vector<std::string>& lines, const std::string& part, std::vector<std::string>& log,
                   int patienceSeconds = 60);
    // Ends the input and waits for the host; the rest of what it printed goes
    // to `log`. Answers its exit code, or -1 when it did not exit normally.
    int finish(std::vector<std::string>& log);

private:
    // The next line the host printed, false at its end or after the patience.
    bool readLine(std::string& line, int patienceSeconds);
    bool send(const std::string& text);
    void stop();

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffered_;
};
