/*
 * Lights the parent sprite once from the scene's lights that share a group with this node.
 * `onEnter` schedules `update`, which waits frame by frame until lighting is switched on, the
 * parent is an effect sprite and the running scene has lights. It then walks the lights and their
 * groups, keeping a running ambient colour, and either tints the sprite or adds one effect per
 * match and sets up the lamp last. Setting the applied flag and unscheduling end the polling.
 */
#include "characters/effects/LightEffectNode.h"

#include <algorithm>

#include "characters/effects/EffectSprite.h"
#include "characters/effects/LightEffect.h"
#include "characters/lights/BaseLightSource.h"
#include "engine/PointLight.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"

namespace effect {

namespace {
// A colour channel times an intensity, truncated into 0..255.
std::uint8_t scaled(std::uint8_t channel, float intensity) {
    const float v = static_cast<float>(channel) * intensity;
    // The negated test also catches NaN, which would make the cast below undefined. 255 x 0.5 =
    // 127.5 truncates to 127.
    if (!(v > 0.0f)) return 0;
    return v >= 255.0f ? 255 : static_cast<std::uint8_t>(v);
}
}  // namespace

LightEffectNode* LightEffectNode::create() { return makeAutoreleased<LightEffectNode>(); }

LightEffectNode* LightEffectNode::createWithGroupsSpecularColorShininess(BoxedString* normalFileName, RefArray* groups,
                                                                         const Color4F& specularColor,
                                                                         float shininess, bool lightsEnabled) {
    LightEffectNode* node = create();
    if (node == nullptr) return nullptr;
    node->setNormalFileName(normalFileName);
    node->setGroups(groups);
    node->setSpecularColor(specularColor);
    node->setShininess(shininess);
    node->setIsLightsEnabled(lightsEnabled);
    node->setLightEffects(RefArray::create());
    return node;
}

LightEffectNode::~LightEffectNode() {
    // The setters retained these three, so each is released here; `onExit` may already have nulled
    // the effect list.
    if (normalFileName_ != nullptr) normalFileName_->release();
    if (groups_ != nullptr) groups_->release();
    if (lightEffects_ != nullptr) lightEffects_->release();
}

void LightEffectNode::onEnter() {
    SceneNode::onEnter();
    scheduleUpdate();
}

void LightEffectNode::onExit() {
    setLightEffects(nullptr);
    SceneNode::onExit();
}

bool LightEffectNode::hasGroup(const BoxedString* group) const {
    // A null group, which is what a failed cast in `update` yields, matches nothing.
    if (groups_ == nullptr || group == nullptr) return false;
    return std::any_of(groups_->begin(), groups_->end(), [group](RefCounted* mine) {
        auto* name = dynamic_cast<BoxedString*>(mine);
        return name != nullptr && name->equals(group);
    });
}

void LightEffectNode::update(float /*dt*/) {
    // With lights disabled the update stays scheduled, so enabling them later still takes effect
    // on a following frame.
    if (!isLightsEnabled_ || isLightEffectAlreadyApplied_) return;
    auto* sprite = dynamic_cast<EffectSprite*>(getParent());
    if (sprite == nullptr) return;
    Scene* scene = SceneDirector::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getLights().empty()) return;  // again next frame

    const bool withNormals = normalFileName_ != nullptr;
    // White is the untinted default. A matching light with ambient intensity 0 leaves the colour
    // of earlier matches in place; otherwise the last match wins.
    ColorRgb ambient = ColorRgb::WHITE;
    for (PointLight* engineLight : scene->getLights()) {
        auto* light = dynamic_cast<BaseLightSource*>(engineLight);
        if (light == nullptr || light->getGroups() == nullptr) continue;
        for (RefCounted* entry : *light->getGroups()) {
            if (!hasGroup(dynamic_cast<BoxedString*>(entry))) continue;
            if (light->getAmbientIntensity() > 0.0f) {
                const ColorRgb& c = light->getAmbientColor();
                const float k = light->getAmbientIntensity();
                ambient = ColorRgb(scaled(c.r, k), scaled(c.g, k), scaled(c.b, k));
            }
            if (withNormals) {
                const bool lit = light->getIntensity() > 0.0f;
                LightEffect* effect = LightEffect::create();
                effect->setLightPos(Vec3(light->getPositionX(), light->getPositionY(),
                                         static_cast<float>(light->getLocalZOrder())));
                effect->setLightCutoffRadius(light->getCutoffRadius());
                effect->setLightHalfRadius(light->getHalfRadius());
                // A light whose intensity is 0 still becomes an effect, but with its ambient
                // brightness and colour.
                effect->setBrightness(lit ? light->getBrightness() : light->getAmbientBrightness());
                effect->setLightColor(lit ? light->getColor() : light->getAmbientColor());
                sprite->addEffect(effect);
                // Neither the plain `create()` nor `onExit` leaves a list behind, so it is made on
                // first need.
                if (lightEffects_ == nullptr) setLightEffects(RefArray::create());
                lightEffects_->append(effect);
            } else {
                sprite->setColor(ambient);
            }
        }
    }
    // The lamp waits for the end of the loop because only then is the ambient colour final. It is
    // set even when no light matched, in white.
    if (withNormals) {
        const std::string& name = normalFileName_->text();
        if (name.find('/') == std::string::npos) {
            sprite->initLampWithSpriteFrameName(name, ambient);
        } else {
            sprite->initLamp(name, ambient);
        }
    }
    isLightEffectAlreadyApplied_ = true;
    unscheduleUpdate();
}

}  // namespace effect
