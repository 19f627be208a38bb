#pragma once
#include "engine/BoxedString.h"
#include "engine/Geometry.h"
#include "engine/RefArray.h"
#include "engine/SceneNode.h"

namespace effect {

// The child that lights its parent `EffectSprite` with the scene's light
// sources of its groups. From `onEnter` it checks every frame; once its parent
// is an effect sprite in a running scene with lights, it collects the lights
// of its groups once and stops:
// - without a normal map, the sprite is tinted with the ambient colour of the
//   matching light (white x 0.5 under a `Sun`: (127, 127, 127));
// - with a normal map (a sprite frame name, or an image file when the name
//   holds a "/"), each match becomes a `LightEffect` of the sprite and the
//   sprite's lamp is set with the ambient colour.
// Later changes of the scene's lights do not reach the sprite. The specular
// colour and shininess are kept for callers and take no part in the lighting.
class LightEffectNode : public SceneNode {
public:
    static LightEffectNode* create();
    // `normalFileName` may be null (tint only).
    static LightEffectNode* createWithGroupsSpecularColorShininess(BoxedString* normalFileName, RefArray* groups,
                                                                   const Color4F& specularColor, float shininess,
                                                                   bool lightsEnabled);

    virtual BoxedString* getNormalFileName() const { return normalFileName_; }
    virtual void setNormalFileName(BoxedString* name) { assignRetained(normalFileName_, name); }
    virtual RefArray* getGroups() const { return groups_; }
    virtual void setGroups(RefArray* groups) { assignRetained(groups_, groups); }
    virtual RefArray* getLightEffects() const { return lightEffects_; }
    virtual void setLightEffects(RefArray* lightEffects) { assignRetained(lightEffects_, lightEffects); }
    virtual const Color4F& getSpecularColor() const { return specularColor_; }
    virtual void setSpecularColor(const Color4F& color) { specularColor_ = color; }
    virtual float getShininess() const { return shininess_; }
    virtual void setShininess(float shininess) { shininess_ = shininess; }
    virtual bool getIsLightEffectAlreadyApplied() const { return isLightEffectAlreadyApplied_; }
    virtual void setIsLightEffectAlreadyApplied(bool applied) { isLightEffectAlreadyApplied_ = applied; }
    virtual bool getIsLightsEnabled() const { return isLightsEnabled_; }
    virtual void setIsLightsEnabled(bool enabled) { isLightsEnabled_ = enabled; }

    void onEnter() override;
    // Releases the light effects it made (the sprite keeps its own).
    void onExit() override;
    void update(float dt) override;

    LightEffectNode() = default;
    ~LightEffectNode() override;

private:
    bool hasGroup(const BoxedString* group) const;

    BoxedString* normalFileName_ = nullptr;  // retained
    RefArray* groups_ = nullptr;             // retained
    RefArray* lightEffects_ = nullptr;       // retained
    Color4F specularColor_{1, 1, 1, 1};
    float shininess_ = 0.0f;
    bool isLightEffectAlreadyApplied_ = false;
    bool isLightsEnabled_ = false;
};

}  // namespace effect
