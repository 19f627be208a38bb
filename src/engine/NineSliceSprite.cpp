/*
 * Keeps two sizes apart, the image's own and the one in effect, with a flag that decides whether a
 * new image changes the latter. Given 300x80 and then a 64x64 image, the sprite stays 300x80 until
 * clearExplicitSize makes it 64x64.
 */
#include "engine/NineSliceSprite.h"

NineSliceSprite* NineSliceSprite::create() {
    return makeAutoreleasedWith<NineSliceSprite>([](NineSliceSprite* s) { return s->init(); });
}

NineSliceSprite* NineSliceSprite::create(const std::string& file) {
    return makeAutoreleasedWith<NineSliceSprite>([&](NineSliceSprite* s) { return s->initWithFile(file); });
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeAutoreleasedWith<NineSliceSprite>([&](NineSliceSprite* s) { return s->initWithSpriteFrameName(frameName); });
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeAutoreleasedWith<NineSliceSprite>([&](NineSliceSprite* s) { return s->initWithSpriteFrame(frame); });
}

void NineSliceSprite::setContentSize(const SizeF& size) {
    explicitSize_ = true;
    Sprite::setContentSize(size);
}

void NineSliceSprite::clearExplicitSize() {
    explicitSize_ = false;
    // Calls the base directly, since the override would set the flag again.
    Sprite::setContentSize(imageSize_);
}

void NineSliceSprite::applyImageSize(const SizeF& size) {
    // Recorded even while an explicit size holds, so clearExplicitSize returns to the latest
    // image's size.
    imageSize_ = size;
    if (!explicitSize_) Sprite::setContentSize(size);
}

std::string NineSliceSprite::describe() const {
    std::string base = Sprite::describe();
    return base.empty() ? "nine-slice" : base + " nine-slice";
}
