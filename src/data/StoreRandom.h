#pragma once
#include <cstdint>
#include <functional>

// The random draws of the store's choices: from TessavonRandom's source
// unless a test installs a source of its own.
class StoreRandom {
public:
    using Source = std::function<int(int low, int high)>;  // inclusive

    // Uniform in low..high inclusive; `low` when high is not above low.
    static int randomBetweenAnd(int low, int high);
    // An empty source restores the default generator.
    static void setSource(Source source);
    // A deterministic source for tests.
    static Source seededSource(std::uint32_t seed);
};
