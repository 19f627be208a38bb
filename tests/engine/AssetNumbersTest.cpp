// Numbers of asset files that the code computes with: inside their bounds
// they pass (truncated toward zero for an int); outside, or not finite as a
// float, they are refused naming the key, the number and the bounds.
#include <gtest/gtest.h>

#include <string>

#include "engine/AssetNumbers.h"
#include "json/Json.h"

namespace {

// Runs one table through both conversions. An accepted number is compared as an int and as a
// float, and a refused one must throw from both, with the key, the number and the range in the
// message.
TEST(AssetNumbers, PassWithinTheirBoundsAndAreRefusedOutside) {
    struct Case {
        const char* number;
        const AssetNumbers::Range* range;
        bool passes;
        // Zero and unused where the number is refused. The bounds are checked before truncation:
        // 100.5 is refused for a cell although it would truncate to 100.
        int asInt;
    };
    // Both bounds are inclusive, and the check has to be made on the double: 5e-324 would turn
    // into 0 as a float and pass as an animation length of none, while 1e39 is a finite double but
    // too large for a float.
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
        // A loop's length: none, or at least a microsecond.
        {"0", &AssetNumbers::kAnimationLength, true, 0},
        {"0.000001", &AssetNumbers::kAnimationLength, true, 0},
        {"2.5", &AssetNumbers::kAnimationLength, true, 2},
        {"1e-30", &AssetNumbers::kAnimationLength, false, 0},
        {"5e-324", &AssetNumbers::kAnimationLength, false, 0},
        {"-0.000001", &AssetNumbers::kAnimationLength, false, 0},
        {"3601", &AssetNumbers::kAnimationLength, false, 0},
        {"10000", &AssetNumbers::kMapSize, true, 10000},
        {"1e300", &AssetNumbers::kMapSize, false, 0},
        {"-1", &AssetNumbers::kMapSize, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " as " + c.range->what);
        const json::value number = json::parse(c.number);
        if (c.passes) {
            EXPECT_EQ(AssetNumbers::toInt(number, *c.range, "k"), c.asInt);
            EXPECT_FLOAT_EQ(AssetNumbers::toFloat(number, *c.range, "k"), static_cast<float>(number.as_double()));
            continue;
        }
        // First pass for the int conversion, second for the float one.
        for (int asFloat = 0; asFloat < 2; ++asFloat) {
            try {
                // Both arms are cast to void because the call is made for its exception and not
                // for its value.
                asFloat ? static_cast<void>(AssetNumbers::toFloat(number, *c.range, "shotsNeeded"))
                        : static_cast<void>(AssetNumbers::toInt(number, *c.range, "shotsNeeded"));
                // Reached when nothing was thrown. An exception of another type is not caught here
                // and fails the test as well.
                ADD_FAILURE() << "passed";
            } catch (const json::number_out_of_range& error) {
                const std::string said = error.what();
                // The number must appear as it was written, so 1e10 is not reported as
                // 10000000000.
                EXPECT_NE(said.find(std::string("\"shotsNeeded\" is ") + c.number + ", outside "), std::string::npos)
                    << said;
                EXPECT_NE(said.find(c.range->what), std::string::npos) << said;
            }
        }
    }
    // Text is a type error, not a range error, even when it spells a number that would fit.
    EXPECT_THROW(AssetNumbers::toInt(json::parse("\"3\""), AssetNumbers::kCount, "k"), json::invalid_type_cast);
}

// A number of a text file (a map's attribute) gets the same check and words.
TEST(AssetNumbers, ANumberReadFromATextIsRefusedInTheSameWords) {
    EXPECT_EQ(AssetNumbers::refusal(32.0, "32", AssetNumbers::kMapSize, "width"), "");
    // The value and its spelling are passed separately: the first is checked, the second is quoted
    // in the message.
    EXPECT_EQ(AssetNumbers::refusal(1e300, "1e300", AssetNumbers::kMapSize, "width"),
              "\"width\" is 1e300, outside 0..10000 for a size of a tile map");
    // This range has a gap between 0 and its smallest length, so the message names zero apart from
    // the bounds.
    EXPECT_EQ(AssetNumbers::refusal(1e-30, "1e-30", AssetNumbers::kAnimationLength, "duration"),
              "\"duration\" is 1e-30, outside 0 or 1e-06..3600 for the length of an animation");
    try {
        AssetNumbers::toFloat(json::parse("1e-30"), AssetNumbers::kAnimationLength, "duration");
        ADD_FAILURE() << "passed";
    } catch (const json::number_out_of_range& error) {
        // Ties the exception text to refusal itself, so the JSON and the text route cannot drift
        // apart in wording.
        EXPECT_EQ(std::string(error.what()), AssetNumbers::refusal(1e-30, "1e-30", AssetNumbers::kAnimationLength,
                                                                   "duration"));
    }
}

}  // namespace
