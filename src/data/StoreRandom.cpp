#include "data/StoreRandom.h"

#include <memory>
#include <random>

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
    static std::mt19937 generator{std::random_device{}()};
    return draw(generator, low, high);
}

void StoreRandom::setSource(Source source) { installed() = std::move(source); }

StoreRandom::Source StoreRandom::seededSource(std::uint32_t seed) {
    auto generator = std::make_shared<std::mt19937>(seed);
    return [generator](int low, int high) { return high <= low ? low : draw(*generator, low, high); };
}
