/*
 * Checks JSON numbers against a named range before they become ints or floats. Both conversions go
 * through checked, which throws when refusal answers a reason, so the bounds and the message are
 * the same for numbers read from JSON and from text.
 */
#include "engine/AssetNumbers.h"

#include <cmath>
#include <cstdio>

#include "json/Json.h"

const AssetNumbers::Range AssetNumbers::kCell = {"a cell of a layer", -100.0, 100.0};
const AssetNumbers::Range AssetNumbers::kPosition = {"a position", -1000000.0, 1000000.0};
const AssetNumbers::Range AssetNumbers::kCount = {"a count", 0.0, 10000.0};
const AssetNumbers::Range AssetNumbers::kSeconds = {"a length in seconds", 0.0, 3600.0};
const AssetNumbers::Range AssetNumbers::kAnimationLength = {"the length of an animation", 0.000001, 3600.0, true};
const AssetNumbers::Range AssetNumbers::kMapSize = {"a size of a tile map", 0.0, 10000.0};

namespace {

double checked(const json::value& number, const AssetNumbers::Range& range, const std::string& key) {
    const double value = number.as_double();
    const std::string refused = AssetNumbers::refusal(value, number.text(), range, key);
    if (!refused.empty()) throw json::number_out_of_range(refused);
    return value;
}

}  // namespace

std::string AssetNumbers::refusal(double number, const std::string& text, const Range& range, const std::string& key) {
    // Both bounds are inclusive, and an empty answer means accepted.
    if (std::isfinite(number) && number >= range.lowest && number <= range.highest) return "";
    // With kAnimationLength 0 passes, while 0.0000005 is refused.
    if (range.orZero && number == 0.0) return "";
    char bounds[64];
    std::snprintf(bounds, sizeof bounds, "%s%g..%g", range.orZero ? "0 or " : "", range.lowest, range.highest);
    return "\"" + key + "\" is " + text + ", outside " + bounds + " for " + range.what;
}

int AssetNumbers::toInt(const json::value& number, const Range& range, const std::string& key) {
    // The check runs on the untruncated value, so 100.5 is refused for kCell although it would
    // truncate to 100. It must precede the cast, which is undefined for doubles that do not fit an
    // int.
    return static_cast<int>(std::trunc(checked(number, range, key)));
}

float AssetNumbers::toFloat(const json::value& number, const Range& range, const std::string& key) {
    return static_cast<float>(checked(number, range, key));
}
