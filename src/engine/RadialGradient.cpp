/*
 * Holds the settings of a radial gradient and works out its colour at a point. The checks on
 * radius and expand run before anything is stored, and `colorAt` reads the current fields at each
 * call, so a changed setting shows in the next result.
 */
#include "engine/RadialGradient.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "engine/AndroidLog.h"

RadialGradient* RadialGradient::create() { return makeAutoreleased<RadialGradient>(); }

RadialGradient* RadialGradient::create(const ColorRgba& start, const ColorRgba& end, float radius,
                                       const PointF& centre, float expand) {
    return makeAutoreleased<RadialGradient>(start, end, radius, centre, expand);
}

// The fields keep their defaults; with radius 0, `colorAt` gives the end colour everywhere.
bool RadialGradient::init() { return Layer::init(); }

bool RadialGradient::init(const ColorRgba& start, const ColorRgba& end, float radius, const PointF& centre,
                          float expand) {
    // Not the virtual `init()`: subclasses override it and call this one.
    if (!Layer::init()) return false;
    // Written as negated comparisons so that NaN is refused too.
    if (!(radius >= 0.0f) || !(expand >= 0.0f && expand <= 1.0f)) {
        AndroidLog::print(AndroidLog::ERROR, "RadialGradient", "bad gradient: radius %g, expand %g", radius, expand);
        return false;
    }
    start_ = start;
    end_ = end;
    radius_ = radius;
    centre_ = centre;
    expand_ = expand;
    return true;
}

ColorRgba RadialGradient::colorAt(const PointF& point) const {
    // `t` runs from 0 (start colour) to 1 (end colour).
    float t = 1.0f;
    if (radius_ > 0.0f) {
        float d = point.distance(centre_) / radius_;
        if (d <= expand_) {
            t = 0.0f;
        } else if (expand_ < 1.0f) {
            // With radius 100 and expand 0.2, a point 60 away has d = 0.6 and t = 0.4 / 0.8 = 0.5.
            // The test above keeps the divisor from being zero.
            t = std::fmin(1.0f, (d - expand_) / (1.0f - expand_));
        }
    }
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
    };
    ColorRgba c(mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b), mix(start_.a, end_.a));
    // Opacity scales alpha only, after the blend; 255 leaves it unchanged.
    c.a = static_cast<std::uint8_t>(c.a * getDisplayedOpacity() / 255);
    return c;
}

std::string RadialGradient::describe() const {
    char text[160];
    std::snprintf(text, sizeof text, "radial start=(%d,%d,%d,%d) end=(%d,%d,%d,%d) radius=%g", start_.r, start_.g,
                  start_.b, start_.a, end_.r, end_.g, end_.b, end_.a, radius_);
    return text;
}
