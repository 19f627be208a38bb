#pragma once
#include <string>
#include <vector>

// The lines of a script read from a file descriptor (the host's standard
// input) while the run goes on: whatever has arrived is taken without
// waiting, and the run waits only when it has nothing left to play.
class HostScriptInput {
public:
    explicit HostScriptInput(int fd) : fd_(fd) {}

    // Appends the complete lines that have arrived; with `wait`, first waits
    // until at least one line has arrived or the input has ended. The last
    // line counts as complete once the input ends.
    void pullLines(bool wait, std::vector<std::string>& lines);
    bool isOpen() const { return open_; }

private:
    bool readOnce(bool wait);
    void takeCompleteLines(std::vector<std::string>& lines);

    int fd_;
    bool open_ = true;
    std::string pending_;
};
