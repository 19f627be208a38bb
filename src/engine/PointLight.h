#pragma once
#include <string>

#include "engine/SceneNode.h"

class Scene;

// A light at a point of the scene. While it stands in a scene (running), the
// scene lists it among its lights, in the order the lights entered; the
// local z order is the light's height above the scene's plane.
class PointLight : public SceneNode {
public:
    static PointLight* create(const ColorRgb& color = ColorRgb::WHITE, float intensity = 1.0f);
    bool init(const ColorRgb& color, float intensity);

    void setIntensity(float intensity) { intensity_ = intensity; }
    float getIntensity() const { return intensity_; }
    // The light's colour is the node colour (`setColor` / `getColor`).

    void onEnter() override;
    void onExit() override;
    std::string describe() const override;

    PointLight() = default;
    ~PointLight() override;

private:
    float intensity_ = 1.0f;
    Scene* scene_ = nullptr;  // where it is listed, not retained
};
