/*
 * Holds two colours and a direction, and works out the blended colour at a point of the layer. The
 * shorter forms of init pass their defaults down to the longest one, which stores the values;
 * colour is computed from the current content size on each call, so resizing needs no update.
 */
#include "engine/GradientLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

GradientLayer* GradientLayer::create(const ColorRgba& start, const ColorRgba& end) {
    return makeAutoreleased<GradientLayer>(start, end);
}

GradientLayer* GradientLayer::create(const ColorRgba& start, const ColorRgba& end, const PointF& direction) {
    return makeAutoreleased<GradientLayer>(start, end, direction);
}

bool GradientLayer::init() { return init(ColorRgba::BLACK, ColorRgba::BLACK); }

bool GradientLayer::init(const ColorRgba& start, const ColorRgba& end) {
    // Start colour at y = height, end colour at y = 0.
    return init(start, end, PointF(0.0f, -1.0f));
}

bool GradientLayer::init(const ColorRgba& start, const ColorRgba& end, const PointF& direction) {
    if (!Layer::init()) return false;
    start_ = start;
    end_ = end;
    direction_ = direction;
    return true;
}

ColorRgba GradientLayer::colorAt(const PointF& point) const {
    // The start colour at the layer's edge the direction points away from,
    // the end colour at the opposite edge.
    const SizeF& size = getContentSize();
    float len = std::sqrt(direction_.x * direction_.x + direction_.y * direction_.y);
    float t = 0.0f;
    // A zero direction cannot be normalised; t stays 0 and the start colour fills the layer.
    if (len > 0.0f) {
        PointF d(direction_.x / len, direction_.y / len);
        PointF centre(size.width / 2.0f, size.height / 2.0f);
        // Distance from the centre to the farthest corner, measured along the direction, so
        // diagonal gradients also reach both pure colours at corners.
        float reach = std::fabs(d.x) * size.width / 2.0f + std::fabs(d.y) * size.height / 2.0f;
        float along = (point.x - centre.x) * d.x + (point.y - centre.y) * d.y;
        // Maps -reach..reach to 0..1 and clamps points outside the layer. With height 50 and
        // direction (0, -1), reach is 25: y = 50 gives 0, y = 25 gives 0.5, y = 0 gives 1. A layer
        // without extent takes the start colour.
        t = reach > 0.0f ? std::min(std::max((along / reach + 1.0f) / 2.0f, 0.0f), 1.0f) : 0.0f;
    }
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
        // With t within 0..1 the result lies between the two channels and fits a byte; 0 to 255 at
        // 0.5 is 127.5, rounded to 128.
        return static_cast<std::uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
    };
    return ColorRgba(mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b), mix(start_.a, end_.a));
}

std::string GradientLayer::describe() const {
    // The longest text, with every channel at three digits, is 45 characters, so it is not cut.
    char text[96];
    std::snprintf(text, sizeof text, "gradient=(%u,%u,%u,%u)->(%u,%u,%u,%u)", start_.r, start_.g, start_.b, start_.a,
                  end_.r, end_.g, end_.b, end_.a);
    return text;
}
