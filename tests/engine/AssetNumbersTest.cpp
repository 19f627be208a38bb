// Numbers of asset files that the code computes with: inside their bounds
// they pass (truncated toward zero for an int); outside, or not finite as a
// float, they are refused naming the key, the number and the bounds.
#include <gtest/gtest.h>

#include <string>

#include "engine/AssetNumbers.h"
#include "json/Json.h"

namespace {

TEST(AssetNumbers, PassWithinTheirBoundsAndAreRefusedOutside) {
    struct Case {
        const char* number;
        const AssetNumbers::Range* range;
        bool passes;
        int asInt;
    };
    const Case cases[] = {
        {"3", &AssetNumbers::kCell, true, 3},
        {"-100", &AssetNumbers::kCell, true, -100},
        {"100", &AssetNumbers::kCell, true, 100},
        {"2.75", &AssetNumbers::kCell, true, 2},
        {"-2.75", &AssetNumbers::kCell, true, -2},
        {"100.5", &AssetNumbers::kCell, false, 0},
        {"-2000000000", &AssetNumbers::kCell, false, 0},
        {"1e10", &AssetNumbers::kCell, false, 0},
        {"1e39", &AssetNumbers::kPosition, false, 0},
        {"-250.5", &AssetNumbers::kPosition, true, -250},
        {"0", &AssetNumbers::kCount, true, 0},
        {"10000", &AssetNumbers::kCount, true, 10000},
        {"-1", &AssetNumbers::kCount, false, 0},
        {"3000000000", &AssetNumbers::kCount, false, 0},
        {"3600", &AssetNumbers::kSeconds, true, 3600},
        {"1e300", &AssetNumbers::kSeconds, false, 0},
        {"-0.5", &AssetNumbers::kSeconds, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " as " + c.range->what);
        const json::value number = json::parse(c.number);
        if (c.passes) {
            EXPECT_EQ(AssetNumbers::toInt(number, *c.range, "k"), c.asInt);
            EXPECT_FLOAT_EQ(AssetNumbers::toFloat(number, *c.range, "k"), static_cast<float>(number.as_double()));
            continue;
        }
        for (int asFloat = 0; asFloat < 2; ++asFloat) {
            try {
                asFloat ? static_cast<void>(AssetNumbers::toFloat(number, *c.range, "shotsNeeded"))
                        : static_cast<void>(AssetNumbers::toInt(number, *c.range, "shotsNeeded"));
                ADD_FAILURE() << "passed";
            } catch (const json::number_out_of_range& error) {
                const std::string said = error.what();
                EXPECT_NE(said.find(std::string("\"shotsNeeded\" is ") + c.number + ", outside "), std::string::npos)
                    << said;
                EXPECT_NE(said.find(c.range->what), std::string::npos) << said;
            }
        }
    }
    EXPECT_THROW(AssetNumbers::toInt(json::parse("\"3\""), AssetNumbers::kCount, "k"), json::invalid_type_cast);
}

}  // namespace
