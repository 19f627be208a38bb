/*
 * Formats log lines, keeps them in memory and, when echo is on, also prints them. print does the
 * formatting and hands over to write; one mutex guards both the kept lines and the echo flag.
 */
#include "engine/AndroidLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {
std::mutex logMutex;
std::vector<AndroidLog::Line>& stored() {
    static std::vector<AndroidLog::Line> lines;
    return lines;
}
bool echo = false;
const std::size_t kKeptLines = 20000;
}  // namespace

void AndroidLog::print(int priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures the text. It uses up its va_list, so it gets a copy and args stays
    // fresh for the second pass.
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        // Room for the terminating null, cut off again afterwards.
        text.resize(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(&text[0], text.size(), format, args);
        text.resize(static_cast<std::size_t>(needed));
    }
    va_end(args);
    write(priority, tag ? tag : "", text);
}

void AndroidLog::write(int priority, const std::string& tag, const std::string& text) {
    std::lock_guard<std::mutex> lock(logMutex);
    if (echo) {
        std::printf("[%s] %s\n", tag.c_str(), text.c_str());
        std::fflush(stdout);
    }
    auto& lines = stored();
    // At 20000 lines the oldest 10000 go in one batch, which keeps the costly erase at the front
    // rare.
    if (lines.size() >= kKeptLines) lines.erase(lines.begin(), lines.begin() + kKeptLines / 2);
    lines.push_back({priority, tag, text});
}

std::vector<AndroidLog::Line> AndroidLog::lines() {
    std::lock_guard<std::mutex> lock(logMutex);
    return stored();
}

void AndroidLog::clear() {
    std::lock_guard<std::mutex> lock(logMutex);
    stored().clear();
}

void AndroidLog::setEcho(bool on) {
    std::lock_guard<std::mutex> lock(logMutex);
    echo = on;
}
