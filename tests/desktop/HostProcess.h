#pragma once
// The desktop host started as a process of its own that runs beside the
// test (and beside another host), its output kept in a file.
#include <string>
#include <vector>

#include <sys/types.h>

class HostProcess {
public:
    // Starts the host on the shipped assets with these arguments.
    HostProcess(const std::vector<std::string>& arguments, const std::string& outputFile);
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // Waits at most `seconds` of wall time for the text in the output.
    bool waitForOutput(const std::string& text, double seconds) const;
    std::string output() const;
    // The exit code once it ended (-1 when it did not exit normally); waits
    // at most `seconds`, then kills it.
    int wait(double seconds);
    // Ends it at once, as a crash or a power cut would.
    void kill();

private:
    pid_t pid_ = -1;
    std::string outputFile_;
};
