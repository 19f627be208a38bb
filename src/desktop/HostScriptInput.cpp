/*
 * Collects raw bytes from the descriptor in a pending buffer and cuts whole lines out of it. Each
 * pull first drains what is there, then blocks only if asked to and no line came out.
 */
#include "desktop/HostScriptInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

// True means reading may go on, also after an interrupted call; false means nothing is ready or
// the input ended.
bool HostScriptInput::readOnce(bool wait) {
    pollfd ready{fd_, POLLIN, 0};
    const int polled = ::poll(&ready, 1, wait ? -1 : 0);
    if (polled < 0 && errno == EINTR) return true;
    if (polled <= 0) return false;
    char buffer[4096];
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (got <= 0) {
        open_ = false;
        return false;
    }
    pending_.append(buffer, static_cast<std::size_t>(got));
    return true;
}

// From "ab\ncd" this takes "ab" and keeps "cd" for later bytes.
void HostScriptInput::takeCompleteLines(std::vector<std::string>& lines) {
    std::size_t start = 0;
    for (std::size_t end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n', start)) {
        lines.push_back(pending_.substr(start, end - start));
        start = end + 1;
    }
    pending_.erase(0, start);
    if (!open_ && !pending_.empty()) {
        lines.push_back(pending_);
        pending_.clear();
    }
}

void HostScriptInput::pullLines(bool wait, std::vector<std::string>& lines) {
    const std::size_t before = lines.size();
    while (open_ && readOnce(false)) {
    }
    takeCompleteLines(lines);
    // Loops because a blocking read may bring only part of a line.
    while (wait && open_ && lines.size() == before) {
        readOnce(true);
        takeCompleteLines(lines);
    }
}
