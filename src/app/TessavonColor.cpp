/*
 * Builds colour objects from bytes, from 0..1 components or from hue, saturation and brightness.
 * Computed colours are first turned into bytes and then pass through colorWithCcColor3b, which
 * makes the autoreleased object. A caller that keeps a colour must retain it.
 */
#include "app/TessavonColor.h"

#include <cstdint>

namespace {
// Going through int cuts the fraction: 0.5 gives 127.5 and then 127. Components must lie in 0..1,
// since 1.1 gives 280, which wraps to 24.
std::uint8_t channelByte(double component) { return static_cast<std::uint8_t>(static_cast<int>(component * 255.0)); }
}  // namespace

TessavonColor* TessavonColor::create() { return makeAutoreleased<TessavonColor>(); }
TessavonColor* TessavonColor::redColor() { return colorWithCcColor3b(ColorRgb(255, 0, 0)); }
TessavonColor* TessavonColor::grayColor() { return colorWithCcColor3b(ColorRgb(166, 166, 166)); }
TessavonColor* TessavonColor::whiteColor() { return colorWithCcColor3b(ColorRgb(255, 255, 255)); }
TessavonColor* TessavonColor::blackColor() { return colorWithCcColor3b(ColorRgb(0, 0, 0)); }
TessavonColor* TessavonColor::clearColor() { return colorWithCcColor3b(ColorRgb(0, 0, 0)); }
TessavonColor* TessavonColor::greenColor() { return colorWithCcColor3b(ColorRgb(0, 255, 0)); }

TessavonColor* TessavonColor::colorWithRedGreenBlue(float red, float green, float blue) {
    return colorWithCcColor3b(ColorRgb(channelByte(red), channelByte(green), channelByte(blue)));
}

TessavonColor* TessavonColor::colorWithCcColor3b(const ColorRgb& color) { return makeAutoreleased<TessavonColor>(color); }

TessavonColor* TessavonColor::colorWithHueSaturationBrightnessAlpha(float hue, float saturation, float brightness,
                                                                    float /*alpha*/) {
    const double s = saturation;
    const double v = brightness;
    if (s <= 0.0) {
        return create();
    }
    // Radians to degrees. A full turn or more is not wrapped but read as 0, which is red.
    double degrees = static_cast<double>(hue) * 57.29578;
    if (degrees >= 360.0) {
        degrees = 0.0;
    }
    const double sector = degrees / 60.0;
    // The circle has six sectors of 60 degrees. Hue 2.0 is about 114.6 degrees, so sector is 1.91,
    // index 1 and fraction 0.91.
    const long index = static_cast<long>(sector);
    const double fraction = sector - static_cast<double>(index);
    // p is the lowest channel level, q falls across a sector and t rises. With saturation and
    // brightness 1, hue 2.0 gives p 0, q 0.09 and t 0.91; case 1 then yields the bytes 22, 255, 0.
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * fraction);
    const double t = v * (1.0 - s * (1.0 - fraction));
    double r, g, b;
    switch (index) {
        case 0: r = v; g = t; b = p; break;
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = t; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = t; g = p; b = v; break;
        // Index 5, from 300 degrees up to the full turn, lands here.
        default: r = v; g = p; b = q; break;
    }
    return colorWithCcColor3b(ColorRgb(channelByte(r), channelByte(g), channelByte(b)));
}

TessavonColor::FloatColor TessavonColor::getColor4F() const {
    FloatColor result;
    result.r = color_.r / 255.0f;
    result.g = color_.g / 255.0f;
    result.b = color_.b / 255.0f;
    result.a = 1.0f;
    return result;
}
