/*
 * Draws a sprite lit through a normal map. Lights are collected first; the lamp calls then find
 * the normal map's texture, and setLamp() builds a holder from the lights present and gives the
 * sprite the holder's program state. From then on draw() has the holder prepare its values before
 * each lit draw. Without a holder the sprite draws in the ordinary way.
 */
#include "characters/effects/EffectSprite.h"

#include "app/CLSLOG.h"
#include "characters/effects/LightsHolder.h"
#include "engine/Renderer.h"
#include "engine/SceneDirector.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace effect {

EffectSprite* EffectSprite::create(const std::string& file) {
    return makeAutoreleasedWith<EffectSprite>([&](EffectSprite* s) { return s->initWithFile(file); });
}

EffectSprite* EffectSprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeAutoreleasedWith<EffectSprite>([&](EffectSprite* s) { return s->initWithSpriteFrameName(frameName); });
}

EffectSprite* EffectSprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeAutoreleasedWith<EffectSprite>([&](EffectSprite* s) { return s->initWithSpriteFrame(frame); });
}

EffectSprite::~EffectSprite() {
    if (lightsHolder_ != nullptr) lightsHolder_->release();
    if (normalsTexture_ != nullptr) normalsTexture_->release();
}

void EffectSprite::addEffect(LightEffect* light) {
    if (light == nullptr) return;
    // With the limit at 100, a list of 99 takes one more and a list of 100 takes none.
    if (static_cast<int>(lights_.size()) >= LightsHolder::kMostLights) {
        CLSLOG("EffectSprite: a sprite takes at most %d lights; this one is dropped", LightsHolder::kMostLights);
        return;
    }
    lights_.emplace_back(light);
}

// The pointers carry no references of their own, so they are good only while the sprite or another
// owner keeps the lights.
std::vector<LightEffect*> EffectSprite::getEffects() const {
    std::vector<LightEffect*> lights;
    lights.reserve(lights_.size());
    for (const RefPtr<LightEffect>& light : lights_) lights.push_back(light.get());
    return lights;
}

void EffectSprite::initLamp(const std::string& normalMapFile, const ColorRgb& ambient) {
    // Only a successful setLamp() fills this field, so after a failed attempt a later call can try
    // again.
    if (lightsHolder_ != nullptr) return;
    Texture* normals = TextureCache::getInstance()->addImage(normalMapFile);
    if (normals == nullptr) {
        CLSLOG("EffectSprite: normal map not found: %s", normalMapFile.c_str());
        return;
    }
    setLamp(normals, ambient);
}

void EffectSprite::initLampWithSpriteFrameName(const std::string& normalMapFrameName, const ColorRgb& ambient) {
    if (lightsHolder_ != nullptr) return;
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(normalMapFrameName);
    // The frame serves only to find its texture file. The whole texture goes to setLamp(), without
    // the frame's rectangle.
    Texture* normals = frame != nullptr ? TextureCache::getInstance()->addImage(frame->getTextureFileName()) : nullptr;
    if (normals == nullptr) {
        CLSLOG("EffectSprite: normal-map frame not found: %s", normalMapFrameName.c_str());
        return;
    }
    setLamp(normals, ambient);
}

void EffectSprite::setLamp(Texture* normals, const ColorRgb& ambient) {
    // The holder is created before any member changes, so a failure leaves holder, normal map and
    // program state as they were.
    LightsHolder* holder = LightsHolder::create(getEffects(), this);
    if (holder == nullptr) return;  // logged: drawn as an ordinary sprite
    assignRetained(lightsHolder_, holder);
    lightsHolder_->setAmbientLightColor(ambient);
    assignRetained(normalsTexture_, normals);
    setProgramState(lightsHolder_->getGLProgramState());
}

void EffectSprite::draw() {
    if (lightsHolder_ == nullptr || lights_.empty()) {
        Sprite::draw();
        return;
    }
    // The order matters: the values are prepared, the sprite is queued, and the queue is flushed
    // while those values still stand. The price is one flush for each lit sprite.
    lightsHolder_->prepareForRender(this, normalsTexture_);
    Sprite::draw();
    SceneDirector::getInstance()->getRenderer()->flush();
}

void EffectSprite::enableOrDisableEffectOnAllChildren(bool /*on*/) {}

}  // namespace effect
