/*
 * Feeds a sprite's lights to its lighting shader as uniform arrays. `init` copies each light into
 * parallel arrays that share one index, sends colours and radii, and leaves positions and
 * brightnesses to `prepareForRender`, which has to run before a draw. `lightsCount_` bounds what
 * is sent from the arrays, so it must be set before the first send. The senders write to the
 * program state, so `init` has to succeed before they are used.
 */
#include "characters/effects/LightsHolder.h"

#include <algorithm>

#include "app/CLSLOG.h"
#include "characters/effects/EffectSprite.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/ShaderProgramState.h"
#include "engine/SpriteFrame.h"

namespace effect {

namespace {
// Each axis is guarded by itself: x = 64 on a sheet 256 wide and 0 high gives (0.25, 0), not a
// division by zero.
Vec2 ratio(float x, float y, const SizeF& of) {
    return Vec2(of.width != 0.0f ? x / of.width : 0.0f, of.height != 0.0f ? y / of.height : 0.0f);
}
}  // namespace

LightsHolder* LightsHolder::create(const std::vector<LightEffect*>& lights, EffectSprite* sprite) {
    return makeAutoreleased<LightsHolder>(lights, sprite);
}

bool LightsHolder::init(const std::vector<LightEffect*>& lights, EffectSprite* sprite) {
    if (sprite == nullptr || !initGLProgramState(kShaderFile)) return false;
    const AffineTransform toSprite = sprite->getWorldToNodeTransform();
    for (LightEffect* light : lights) {
        if (light == nullptr) continue;
        // Checked before storing, so that index `i` stays below the arrays' fixed size. Null
        // lights are skipped first and use up no slot.
        if (static_cast<int>(lights_.size()) == kMostLights) {
            CLSLOG("LightsHolder: a sprite takes at most %d lights; the others are dropped", kMostLights);
            break;
        }
        const std::size_t i = lights_.size();
        lights_.emplace_back(light);
        const ColorRgb& c = light->getLightColor();
        lightColors_[i] = Vec3(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f);
        cutoffRadii_[i] = light->getLightCutoffRadius();
        halfRadii_[i] = light->getLightHalfRadius();
        const Vec3& world = light->getLightPos();
        const PointF local = toSprite.apply(PointF(world.x, world.y));
        // Only x and y go through the sprite's transform; z is passed on as given
        // (`LightEffectNode` puts the light's local z order there).
        lightPositions_[i] = Vec3(local.x, local.y, world.z);
        brightnesses_[i] = light->getBrightness();
    }
    lightsCount_ = static_cast<int>(lights_.size());

    glProgramState_->setUniformVec3v("u_lightColor", static_cast<std::size_t>(lightsCount_), lightColors_.data());
    // Must follow the assignment of `lightsCount_`, which divides the colour: with two lights each
    // channel becomes 55 / 510, about 0.108.
    setAmbientLightColor(ColorRgb(55, 55, 55));
    sendFloats("u_cutoffRadius", cutoffRadii_);
    sendFloats("u_halfRadius", halfRadii_);
    return true;
}

void LightsHolder::sendFloats(const char* uniform, const std::array<float, kMostLights>& values) {
    glProgramState_->setUniformFloatv(uniform, static_cast<std::size_t>(lightsCount_), values.data());
}

void LightsHolder::setLightColor(const ColorRgb& color) {
    const Vec3 c(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f);
    // Overwrites the holder's copies only; the `LightEffect` objects keep their own colours, and
    // slots past the count are left alone.
    std::fill(lightColors_.begin(), lightColors_.begin() + lightsCount_, c);
    glProgramState_->setUniformVec3v("u_lightColor", static_cast<std::size_t>(lightsCount_), lightColors_.data());
}

void LightsHolder::setAmbientLightColor(const ColorRgb& color) {
    ambientColor_ = color;
    // The `max` keeps the divisor at 255 or more, so a holder without lights does not divide by
    // zero.
    const float share = 255.0f * static_cast<float>(std::max(lightsCount_, 1));
    glProgramState_->setUniformVec3("u_ambientColor", Vec3(color.r / share, color.g / share, color.b / share));
}

void LightsHolder::setLightCutoffRadius() {
    // `lights_` is filled in step with the arrays, so index `i` means the same light in both; the
    // two methods below rely on this too.
    for (int i = 0; i < lightsCount_; ++i) cutoffRadii_[i] = lights_[i]->getLightCutoffRadius();
    sendFloats("u_cutoffRadius", cutoffRadii_);
}

void LightsHolder::setLightHalfRadius() {
    for (int i = 0; i < lightsCount_; ++i) halfRadii_[i] = lights_[i]->getLightHalfRadius();
    sendFloats("u_halfRadius", halfRadii_);
}

void LightsHolder::setBrightness() {
    for (int i = 0; i < lightsCount_; ++i) brightnesses_[i] = lights_[i]->getBrightness();
    sendFloats("u_brightness", brightnesses_);
}

void LightsHolder::prepareForRender(EffectSprite* sprite, Texture* normals) {
    if (sprite == nullptr) return;
    const SizeF& content = sprite->getContentSize();
    glProgramState_->setUniformVec2("u_contentSize", Vec2(content.width, content.height));
    glProgramState_->setUniformVec3v("u_lightPos", static_cast<std::size_t>(lightsCount_), lightPositions_.data());
    glProgramState_->setUniformTexture("u_normals", normals);

    // A sprite of a whole image is a frame covering its texture rect, untrimmed and not turned.
    RectF rect = sprite->getTextureRect();
    SizeF untrimmed = content;
    PointF offset;
    bool rotated = false;
    if (SpriteFrame* frame = sprite->getSpriteFrame()) {
        rect = frame->getRect();
        untrimmed = frame->getOriginalSize();
        offset = frame->getOffset();
        rotated = frame->isRotated();
    }
    if (sheetName_ != sprite->getTextureFileName()) {  // looked up once per sheet, not every frame
        sheetName_ = sprite->getTextureFileName();
        sheetSize_ = SizeF();  // (0, 0) when unknown: the ratios then read 0
        ImageSizeRegistry::getInstance()->imageSize(sheetName_, sheetSize_);
    }
    const SizeF& sheet = sheetSize_;
    const SizeF& s = rect.size;
    glProgramState_->setUniformVec2("u_spritePosInSheet", ratio(rect.origin.x, rect.origin.y, sheet));
    glProgramState_->setUniformVec2("u_spriteSizeRelToSheet", ratio(untrimmed.width, untrimmed.height, sheet));
    // `init` stores the brightnesses without sending them, so this call is what first delivers
    // them to the shader.
    setBrightness();
    glProgramState_->setUniformInt("u_spriteRotated", rotated ? 1 : 0);
    glProgramState_->setUniformInt("u_lightsNumber", lightsCount_);
    // Half of the trimmed border on each axis, then shifted by the frame's offset. With an
    // original size of 100 x 80, a rect of 60 x 40 and an offset of (5, -3), `dx` and `dy` are
    // both 20. An upright frame sends (25, 23); a rotated one swaps the axes and adds the y offset
    // instead of subtracting it, sending (17, 25).
    const float dx = (untrimmed.width - s.width) / 2.0f;
    const float dy = (untrimmed.height - s.height) / 2.0f;
    glProgramState_->setUniformVec2("u_spriteOffset", rotated ? Vec2(dy + offset.y, offset.x + dx)
                                                              : Vec2(offset.x + dx, dy - offset.y));
}

}  // namespace effect
