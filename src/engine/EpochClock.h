#pragma once
#include <cstdint>
#include <functional>

// Wall-clock time in epoch seconds; tests replace the source with a fake clock.
class EpochClock {
public:
    static std::int64_t nowEpochSeconds();
    static double nowEpochSecondsPrecise();
    static void setSource(std::function<double()> source);  // empty restores the system clock
};
