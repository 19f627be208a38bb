/*
 * Draws an integer from an inclusive range, using the installed function when there is one and the
 * game's shared generator otherwise.
 */
#include "data/StoreRandom.h"

#include <memory>
#include <random>

#include "app/TessavonRandom.h"

namespace {
StoreRandom::Source& installed() {
    static StoreRandom::Source source;
    return source;
}

int draw(std::mt19937& generator, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(generator);
}
}  // namespace

int StoreRandom::randomBetweenAnd(int low, int high) {
    if (high <= low) return low;
    if (installed()) return installed()(low, high);
    // Every draw of the game goes through the game's one random source.
    const std::uint32_t span = static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low) + 1u;
    // Unsigned arithmetic lets the range cross zero: for -2..3 the span is 6, and a draw of 17
    // leaves 5, giving 3.
    return static_cast<int>(static_cast<std::uint32_t>(low) + TessavonRandom::nextUInt32() % span);
}

void StoreRandom::setSource(Source source) { installed() = std::move(source); }

StoreRandom::Source StoreRandom::seededSource(std::uint32_t seed) {
    // Shared ownership makes copies of the returned function continue one sequence.
    auto generator = std::make_shared<std::mt19937>(seed);
    return [generator](int low, int high) { return high <= low ? low : draw(*generator, low, high); };
}
