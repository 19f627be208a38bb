#pragma once
#include <string>
#include <vector>

#include "characters/effects/LightEffect.h"
#include "engine/Sprite.h"

class SpriteFrame;
class Texture;

namespace effect {

class LightsHolder;

// A sprite that can be drawn lit by point lights through a normal map. A
// `LightEffectNode` child hands it its lights (`addEffect`) and sets its lamp
// once (`initLamp...`); from then on the sprite draws with the lamp's program
// state, refreshing the per-draw uniforms and flushing the draw queue right
// after itself so the next lit sprite cannot overwrite them. The sprite
// retains its lights and its lamp; a sprite carries at most 100 lights.
class EffectSprite : public Sprite {
public:
    static EffectSprite* create(const std::string& file);
    static EffectSprite* createWithSpriteFrameName(const std::string& frameName);
    static EffectSprite* createWithSpriteFrame(SpriteFrame* frame);

    // A light beyond the hundredth is dropped with one log line.
    void addEffect(LightEffect* light);
    std::vector<LightEffect*> getEffects() const;

    // Set the lamp from a normal-map image file or sprite frame name, with
    // the ambient colour. Only the first successful call has an effect; a
    // missing normal map or a shader that does not build leaves the sprite
    // drawing as an ordinary sprite (one log line).
    void initLamp(const std::string& normalMapFile, const ColorRgb& ambient);
    void initLampWithSpriteFrameName(const std::string& normalMapFrameName, const ColorRgb& ambient);
    LightsHolder* getLightsHolder() const { return lightsHolder_; }
    Texture* getNormalsTexture() const { return normalsTexture_; }

    void draw() override;
    // Kept for callers that switch the effect on their children; it changes nothing.
    void enableOrDisableEffectOnAllChildren(bool on);

    EffectSprite() = default;
    ~EffectSprite() override;

private:
    void setLamp(Texture* normals, const ColorRgb& ambient);

    std::vector<RefPtr<LightEffect>> lights_;
    LightsHolder* lightsHolder_ = nullptr;  // retained
    Texture* normalsTexture_ = nullptr;     // retained
};

}  // namespace effect
