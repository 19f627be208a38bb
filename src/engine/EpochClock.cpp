/*
 * Answers wall-clock time from a replaceable source, or from the system clock while that source is
 * empty.
 */
#include "engine/EpochClock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace {
std::mutex sourceMutex;
std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}
}  // namespace

double EpochClock::nowEpochSecondsPrecise() {
    {
        std::lock_guard<std::mutex> lock(sourceMutex);
        // The source runs with the mutex held, so it must not call back into this class.
        if (source()) return source()();
    }
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

std::int64_t EpochClock::nowEpochSeconds() {
    // floor rather than a bare cast: -0.5 gives -1, where the cast alone would give 0.
    return static_cast<std::int64_t>(std::floor(nowEpochSecondsPrecise()));
}

void EpochClock::setSource(std::function<double()> s) {
    std::lock_guard<std::mutex> lock(sourceMutex);
    source() = std::move(s);
}
