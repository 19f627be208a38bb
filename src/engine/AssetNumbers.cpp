#include "engine/AssetNumbers.h"

#include <cmath>
#include <cstdio>

#include "json/Json.h"

const AssetNumbers::Range AssetNumbers::kCell = {"a cell of a layer", -100.0, 100.0};
const AssetNumbers::Range AssetNumbers::kPosition = {"a position", -1000000.0, 1000000.0};
const AssetNumbers::Range AssetNumbers::kCount = {"a count", 0.0, 10000.0};
const AssetNumbers::Range AssetNumbers::kSeconds = {"a length in seconds", 0.0, 3600.0};

namespace {

double checked(const json::value& number, const AssetNumbers::Range& range, const std::string& key) {
    const double value = number.as_double();
    if (std::isfinite(value) && value >= range.lowest && value <= range.highest) return value;
    char bounds[64];
    std::snprintf(bounds, sizeof bounds, "%g..%g", range.lowest, range.highest);
    throw json::number_out_of_range("\"" + key + "\" is " + number.text() + ", outside " + bounds + " for " +
                                    range.what);
}

}  // namespace

int AssetNumbers::toInt(const json::value& number, const Range& range, const std::string& key) {
    return static_cast<int>(std::trunc(checked(number, range, key)));
}

float AssetNumbers::toFloat(const json::value& number, const Range& range, const std::string& key) {
    return static_cast<float>(checked(number, range, key));
}
