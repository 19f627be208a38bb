#pragma once
#include "characters/lights/LightSource.h"
#include "engine/Geometry.h"
#include "engine/PointLight.h"
#include "engine/RefArray.h"

// A point light of the game: the engine light (position, local z order as
// its height, colour and intensity) plus the light groups it shines on and the
// values the lighting shader reads. A light that leaves the scene drops its
// groups, so it lights nothing afterwards.
class BaseLightSource : public PointLight, public LightSource {
public:
    static BaseLightSource* create();
    bool init() override;

    // ---- the values, in slot order
    virtual RefArray* getGroups() const { return groups_; }  // of BoxedString
    virtual void setGroups(RefArray* groups) { assignRetained(groups_, groups); }
    virtual const ColorRgb& getSpecularColor() const { return specularColor_; }
    virtual void setSpecularColor(const ColorRgb& color) { specularColor_ = color; }
    virtual float getSpecularIntensity() const { return specularIntensity_; }
    virtual void setSpecularIntensity(float intensity) { specularIntensity_ = intensity; }
    virtual const ColorRgb& getAmbientColor() const { return ambientColor_; }
    virtual void setAmbientColor(const ColorRgb& color) { ambientColor_ = color; }
    virtual float getAmbientIntensity() const { return ambientIntensity_; }
    virtual void setAmbientIntensity(float intensity) { ambientIntensity_ = intensity; }
    virtual float getDepth() const { return depth_; }
    virtual void setDepth(float depth) { depth_ = depth; }
    virtual float getCutoffRadius() const { return cutoffRadius_; }
    virtual void setCutoffRadius(float radius) { cutoffRadius_ = radius; }
    virtual float getHalfRadius() const { return halfRadius_; }
    virtual void setHalfRadius(float halfRadius) { halfRadius_ = halfRadius; }
    virtual float getBrightness() const { return brightness_; }
    virtual void setBrightness(float brightness) { brightness_ = brightness; }
    virtual float getAmbientBrightness() const { return ambientBrightness_; }
    virtual void setAmbientBrightness(float brightness) { ambientBrightness_ = brightness; }

    // Takes the record's groups; false (one log line) for a null record.
    bool initWithLightSourceDetail(LightSourceDetail* detail) override;

    void onExit() override;

    BaseLightSource() = default;
    ~BaseLightSource() override;

private:
    RefArray* groups_ = nullptr;  // retained
    ColorRgb specularColor_ = ColorRgb::WHITE;
    float specularIntensity_ = 0.0f;
    ColorRgb ambientColor_ = ColorRgb::WHITE;
    float ambientIntensity_ = 0.0f;
    float depth_ = 0.0f;
    float cutoffRadius_ = 500.0f;
    float halfRadius_ = 0.5f;
    float brightness_ = 0.0f;
    float ambientBrightness_ = 0.0f;
};
