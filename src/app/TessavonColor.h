#pragma once
#include "engine/Geometry.h"
#include "engine/RefCounted.h"

// A colour object with the named colours the screens use.
class TessavonColor : public RefCounted {
public:
    struct FloatColor {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        float a = 1.0f;
    };

    // Every constructor answers a new autoreleased object.
    static TessavonColor* create();  // black
    static TessavonColor* redColor();
    static TessavonColor* grayColor();
    static TessavonColor* whiteColor();
    static TessavonColor* blackColor();
    static TessavonColor* clearColor();  // black too: the object has no alpha
    static TessavonColor* greenColor();
    // Components 0..1; each byte is the integer part of component x 255.
    static TessavonColor* colorWithRedGreenBlue(float red, float green, float blue);
    static TessavonColor* colorWithCcColor3b(const ColorRgb& color);
    // Hue in radians; saturation 0 or less gives black. Alpha is not used.
    static TessavonColor* colorWithHueSaturationBrightnessAlpha(float hue, float saturation, float brightness,
                                                                float alpha);

    ColorRgb getColor() const { return color_; }
    ColorRgba getColor4B() const { return ColorRgba(color_, 255); }
    FloatColor getColor4F() const;

    bool init() { return true; }
    bool init(const ColorRgb& color) { color_ = color; return true; }

private:
    ColorRgb color_;
};
