/*
 * Plain value types for points, sizes, rectangles and colours, compared member by member and
 * exactly. Rectangles are built from a point and a size and derive their edges on each call, so
 * nothing cached can go stale. Byte colours convert between the forms with and without alpha,
 * while the float types at the end stand apart, with no conversions to or from the others. Named
 * constants are declared inside each type and defined after it.
 */
#pragma once
#include <cfloat>
#include <cmath>
#include <cstdint>

struct PointF {
    float x = 0.0f;
    float y = 0.0f;

    constexpr PointF() = default;
    constexpr PointF(float px, float py) : x(px), y(py) {}

    PointF operator+(const PointF& o) const { return {x + o.x, y + o.y}; }
    PointF operator-(const PointF& o) const { return {x - o.x, y - o.y}; }
    PointF operator-() const { return {-x, -y}; }
    PointF operator*(float s) const { return {x * s, y * s}; }
    PointF operator/(float s) const { return {x / s, y / s}; }
    PointF& operator+=(const PointF& o) { x += o.x; y += o.y; return *this; }
    PointF& operator-=(const PointF& o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison: results of different calculations can differ in the last bit, which is
    // what nearlyEquals is for.
    bool operator==(const PointF& o) const { return x == o.x && y == o.y; }
    bool operator!=(const PointF& o) const { return !(*this == o); }

    // Each coordinate within `epsilon` (the float epsilon, 2^-23, by default).
    bool nearlyEquals(const PointF& o, float epsilon = FLT_EPSILON) const {
        // The tolerance is absolute and does not grow with the values. Neighbouring floats are
        // 2^-22 apart from 2 upwards, so with the default epsilon two coordinates of 2 or more
        // match only when identical; pass a larger epsilon for screen positions.
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }
    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; compare it with the squared limit,
    // such as 25 for a limit of 5.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const PointF& o) const { return (*this - o).length(); }
    // The zero vector stays zero.
    PointF normalize() const {
        float l = length();
        // (3, 4) has length 5 and becomes (0.6, 0.8). The check avoids dividing by zero, and it
        // also catches vectors so short that their squares underflow to zero.
        return l == 0.0f ? PointF() : PointF(x / l, y / l);
    }
    // Measured from the positive x axis, in the range -pi to pi: (0, 1) gives pi/2 and (-1, 0)
    // gives pi.
    float angle() const { return std::atan2(y, x); }  // radians
    float dot(const PointF& o) const { return x * o.x + y * o.y; }

    // Only declared here, because the type is still incomplete inside its own body and a constexpr
    // member needs a complete one.
    static const PointF ZERO;
};

// `inline` lets every source file that includes the header share one object, and constexpr sets it
// at compile time, so initialisers of other statics can use it whatever their order.
inline constexpr PointF PointF::ZERO{0.0f, 0.0f};

struct SizeF {
    float width = 0.0f;
    float height = 0.0f;

    constexpr SizeF() = default;
    constexpr SizeF(float w, float h) : width(w), height(h) {}
    bool operator==(const SizeF& o) const { return width == o.width && height == o.height; }
    bool operator!=(const SizeF& o) const { return !(*this == o); }
    SizeF operator*(float s) const { return {width * s, height * s}; }

    static const SizeF ZERO;
};

inline constexpr SizeF SizeF::ZERO{0.0f, 0.0f};

// Width and height are not checked: a negative one puts the maximum edge below the minimum, and
// containsPoint then answers false for every point.
struct RectF {
    PointF origin;
    SizeF size;

    constexpr RectF() = default;
    constexpr RectF(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr RectF(const PointF& o, const SizeF& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside.
    bool containsPoint(const PointF& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const RectF& r) const {
        // Two rectangles miss each other when one ends strictly before the other begins on either
        // axis. Touching edges therefore count: (0, 0, 10, 10) and (10, 0, 5, 5) intersect at x =
        // 10.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    bool operator==(const RectF& o) const { return origin == o.origin && size == o.size; }
};

struct ColorRgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr ColorRgb() = default;
    constexpr ColorRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    bool operator==(const ColorRgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const ColorRgb& o) const { return !(*this == o); }

    static const ColorRgb WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY, MAGENTA;
};

inline constexpr ColorRgb ColorRgb::WHITE{255, 255, 255};
inline constexpr ColorRgb ColorRgb::BLACK{0, 0, 0};
inline constexpr ColorRgb ColorRgb::RED{255, 0, 0};
inline constexpr ColorRgb ColorRgb::GREEN{0, 255, 0};
inline constexpr ColorRgb ColorRgb::BLUE{0, 0, 255};
inline constexpr ColorRgb ColorRgb::YELLOW{255, 255, 0};
inline constexpr ColorRgb ColorRgb::ORANGE{255, 127, 0};
inline constexpr ColorRgb ColorRgb::GRAY{166, 166, 166};
inline constexpr ColorRgb ColorRgb::MAGENTA{255, 0, 255};

// The default value is fully transparent, with alpha 0, whereas a colour made from a ColorRgb is
// opaque unless an alpha is given.
struct ColorRgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr ColorRgba() = default;
    constexpr ColorRgba(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Deliberately usable as an implicit conversion: a ColorRgb can be passed where a ColorRgba is
    // expected, and `rgba == rgb` holds only when the left side's alpha is 255.
    constexpr ColorRgba(const ColorRgb& c, std::uint8_t alpha = 255) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    bool operator==(const ColorRgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const ColorRgba& o) const { return !(*this == o); }
    // Alpha is lost, so converting the result back gives an opaque colour.
    ColorRgb rgb() const { return {r, g, b}; }

    static const ColorRgba WHITE, BLACK, TRANSPARENT;
};

inline constexpr ColorRgba ColorRgba::WHITE{255, 255, 255, 255};
inline constexpr ColorRgba ColorRgba::BLACK{0, 0, 0, 255};
inline constexpr ColorRgba ColorRgba::TRANSPARENT{0, 0, 0, 0};

// Shader-side values: vectors of floats and a colour with float channels in 0..1.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vec3& o) const { return !(*this == o); }
};

struct Color4F {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color4F() = default;
    // Channels are stored as passed, with no clamping; a byte channel has to be divided by 255 by
    // the caller.
    constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4F& o) const { return !(*this == o); }
};
