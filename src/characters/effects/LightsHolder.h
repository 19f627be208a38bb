#pragma once
#include <array>
#include <string>
#include <vector>

#include "characters/effects/Effect.h"
#include "characters/effects/LightEffect.h"
#include "engine/Geometry.h"

class Texture;

namespace effect {

class EffectSprite;

// The per-pixel lighting shader of one sprite
// ("Assets/image/tessavon/Shaders3D/pointlight.frag"). It takes the sprite's
// lights once, at creation: colours, radii and positions (in the sprite's
// space at that moment) stay as they were; only the brightness follows the
// lights, refreshed before every draw. It retains its lights and keeps no
// hold on the sprite (the sprite owns the holder).
class LightsHolder : public Effect {
public:
    static constexpr int kMostLights = 100;
    static constexpr const char* kShaderFile = "Assets/image/tessavon/Shaders3D/pointlight.frag";

    // Null when the shader cannot be built.
    static LightsHolder* create(const std::vector<LightEffect*>& lights, EffectSprite* sprite);
    bool init(const std::vector<LightEffect*>& lights, EffectSprite* sprite);

    // Every light takes this colour ("u_lightColor").
    void setLightColor(const ColorRgb& color);
    // "u_ambientColor" = (color / 255) / lights count (a holder without
    // lights sends color / 255).
    void setAmbientLightColor(const ColorRgb& color);
    const ColorRgb& getAmbientLightColor() const { return ambientColor_; }
    // Copy the values again from the lights and send them.
    void setLightCutoffRadius();
    void setLightHalfRadius();
    void setBrightness();

    // The uniforms of one draw of `sprite` with the normal map `normals`.
    void prepareForRender(EffectSprite* sprite, Texture* normals);

    int getLightsCount() const { return lightsCount_; }

private:
    void sendFloats(const char* uniform, const std::array<float, kMostLights>& values);

    std::vector<RefPtr<LightEffect>> lights_;
    int lightsCount_ = 0;
    ColorRgb ambientColor_;
    std::array<Vec3, kMostLights> lightColors_{};
    std::array<Vec3, kMostLights> lightPositions_{};
    std::array<float, kMostLights> cutoffRadii_{};
    std::array<float, kMostLights> halfRadii_{};
    std::array<float, kMostLights> brightnesses_{};
    std::string sheetName_;  // the texture the sprite showed at the last draw, and its size
    SizeF sheetSize_;
};

}  // namespace effect
