/*
 * Checks small value helpers: colours built from names, float components or hue, a point wrapped
 * in an object, and seconds split into clock digits. The table tests run one assertion body over
 * many rows and print the row's name or input on failure. Colours and points come from static
 * factory functions and are never deleted here; TearDown drains the release pool after each test
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RefVec2.h"
#include "app/TessavonColor.h"
#include "app/TessavonDateUtil.h"

namespace {

class ColoursAndClockDigitsTest : public ::testing::Test {
protected:
    void TearDown() override { ReleasePool::current().drain(); }
};

struct NamedColourCase {
    const char* name;
    // A pointer to a static factory, so the table can hold the functions themselves and the loop
    // makes the object.
    TessavonColor* (*make)();
    ColorRgb expected;
};

TEST_F(ColoursAndClockDigitsTest, NamedColoursHaveTheirBytesAndOpaqueAlpha) {
    const std::vector<NamedColourCase> cases = {
        {"create", &TessavonColor::create, {0, 0, 0}},
        {"red", &TessavonColor::redColor, {255, 0, 0}},
        {"gray", &TessavonColor::grayColor, {166, 166, 166}},
        {"white", &TessavonColor::whiteColor, {255, 255, 255}},
        {"black", &TessavonColor::blackColor, {0, 0, 0}},
        {"clear", &TessavonColor::clearColor, {0, 0, 0}},
        {"green", &TessavonColor::greenColor, {0, 255, 0}},
    };
    for (const NamedColourCase& c : cases) {
        TessavonColor* colour = c.make();
        ASSERT_NE(colour, nullptr) << c.name;
        EXPECT_EQ(colour->getColor(), c.expected) << c.name;
        // Alpha is 255 in every row, the one called clear included, so that colour is opaque black
        // here.
        EXPECT_EQ(colour->getColor4B(), ColorRgba(c.expected, 255)) << c.name;
        EXPECT_EQ(colour->getColor4F().a, 1.0f) << c.name;
    }
    // Both objects are still held by the pool while they are compared, so equal addresses could
    // only mean a shared instance.
    EXPECT_NE(TessavonColor::redColor(), TessavonColor::redColor());  // a new object every time
}

TEST_F(ColoursAndClockDigitsTest, FloatComponentsAreTruncatedTimes255) {
    TessavonColor* colour = TessavonColor::colorWithRedGreenBlue(1.0f, 0.5f, 0.999f);
    // Fractions are cut, not rounded: 0.5 * 255 = 127.5 gives 127, and 0.999 * 255 = 254.745 gives
    // 254. In the other direction, 51 / 255 gives 0.2.
    EXPECT_EQ(colour->getColor(), ColorRgb(255, 127, 254));
    const TessavonColor::FloatColor f = TessavonColor::colorWithCcColor3b(ColorRgb(255, 51, 0))->getColor4F();
    EXPECT_FLOAT_EQ(f.r, 1.0f);
    EXPECT_FLOAT_EQ(f.g, 0.2f);
    EXPECT_FLOAT_EQ(f.b, 0.0f);
}

struct HsvCase {
    const char* name;
    float hueRadians;
    float saturation;
    float value;
    ColorRgb expected;
};

TEST_F(ColoursAndClockDigitsTest, HueSaturationBrightnessInRadians) {
    // One degree in radians, which lets the rows below state their hue in degrees.
    const float degree = 1.0f / 57.29578f;
    // A sector spans 60 degrees. Hue 30 lies halfway through sector 0, so green is 0.5 * 255 =
    // 127.5, cut to 127. Rows at the middle of a sector tolerate small float errors, since 127.5
    // is far from the next whole number. Saturation of zero or less gives black whatever the value
    // is.
    const std::vector<HsvCase> cases = {
        {"red at 0", 0.0f, 1.0f, 1.0f, {255, 0, 0}},
        {"orange at 30", 30.0f * degree, 1.0f, 1.0f, {255, 127, 0}},
        {"sector 1 at 90", 90.0f * degree, 1.0f, 1.0f, {127, 255, 0}},
        {"sector 2 at 150", 150.0f * degree, 1.0f, 1.0f, {0, 255, 127}},
        {"sector 3 at 210", 210.0f * degree, 1.0f, 1.0f, {0, 127, 255}},
        {"sector 4 at 270", 270.0f * degree, 1.0f, 1.0f, {127, 0, 255}},
        {"sector 5 at 330", 330.0f * degree, 1.0f, 1.0f, {255, 0, 127}},
        {"half value", 0.0f, 1.0f, 0.5f, {127, 0, 0}},
        {"half saturation", 0.0f, 0.5f, 1.0f, {255, 127, 127}},
        {"360 counts as 0", 360.0f * degree, 1.0f, 1.0f, {255, 0, 0}},
        {"zero saturation is black, not grey", 1.0f, 0.0f, 0.8f, {0, 0, 0}},
        {"negative saturation is black", 1.0f, -1.0f, 0.8f, {0, 0, 0}},
    };
    for (const HsvCase& c : cases) {
        // The alpha argument of 0.1 is passed but not checked here; only the three colour bytes
        // are compared.
        EXPECT_EQ(TessavonColor::colorWithHueSaturationBrightnessAlpha(c.hueRadians, c.saturation, c.value, 0.1f)
                      ->getColor(),
                  c.expected)
            << c.name;
    }
}

TEST_F(ColoursAndClockDigitsTest, RefVec2CarriesItsPoint) {
    RefVec2* point = RefVec2::create(PointF(3.5f, -2.0f));
    EXPECT_EQ(point->getPosition(), PointF(3.5f, -2.0f));
    point->setPosition(PointF(1.0f, 1.0f));
    EXPECT_EQ(point->getPosition(), PointF(1.0f, 1.0f));
}

struct ClockCase {
    int seconds;
    // Six one-character strings, tens before units, for hours, minutes and seconds.
    std::vector<std::string> digits;
};

TEST_F(ColoursAndClockDigitsTest, SecondsBecomeSixClockDigits) {
    // 3725 seconds are 1 h, 2 min and 5 s, giving 01 02 05. Leading zeros are kept, and 86399 is
    // the last second of a day.
    const std::vector<ClockCase> cases = {
        {3725, {"0", "1", "0", "2", "0", "5"}},
        {86399, {"2", "3", "5", "9", "5", "9"}},
        {0, {"0", "0", "0", "0", "0", "0"}},
        {59, {"0", "0", "0", "0", "5", "9"}},
        {3600, {"0", "1", "0", "0", "0", "0"}},
        {36000, {"1", "0", "0", "0", "0", "0"}},
    };
    for (const ClockCase& c : cases) {
        EXPECT_EQ(TessavonDateUtil::getHoursMinutesSecondsFromSeconds(c.seconds), c.digits) << c.seconds;
    }
}

}  // namespace
