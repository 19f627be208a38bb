#pragma once
#include "engine/Geometry.h"
#include "engine/RefCounted.h"

namespace effect {

// One point light as the lighting shader sees it: a position (z is its
// height above the sprite's plane), a colour, the radius where it stops
// (cut-off) and the fraction of it where it is at half strength.
class LightEffect : public RefCounted {
public:
    static LightEffect* create();
    bool init();

    void setLightPos(const Vec3& position) { position_ = position; }
    const Vec3& getLightPos() const { return position_; }
    void setLightColor(const ColorRgb& color) { color_ = color; }
    const ColorRgb& getLightColor() const { return color_; }
    // At least 1.
    void setLightCutoffRadius(float radius);
    float getLightCutoffRadius() const { return cutoffRadius_; }
    // Clamped to 0.01 .. 0.99.
    void setLightHalfRadius(float halfRadius);
    float getLightHalfRadius() const { return halfRadius_; }
    void setBrightness(float brightness) { brightness_ = brightness; }
    float getBrightness() const { return brightness_; }

private:
    Vec3 position_;
    ColorRgb color_ = ColorRgb::WHITE;
    float cutoffRadius_ = 500.0f;
    float halfRadius_ = 0.5f;
    float brightness_ = 0.0f;
};

}  // namespace effect
