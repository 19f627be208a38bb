#pragma once
#include <string>

#include "engine/Sprite.h"

// A sprite drawn in nine slices so it can take any size without stretching
// its border: its content size is the size it is given (the image size until
// then) and stays when the image changes.
class NineSliceSprite : public Sprite {
public:
    static NineSliceSprite* create();
    static NineSliceSprite* create(const std::string& file);
    static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName);
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame);

    void setContentSize(const SizeF& size) override;
    void setPreferredSize(const SizeF& size) { setContentSize(size); }
    bool hasExplicitSize() const { return explicitSize_; }
    // Back to the image's own size.
    void clearExplicitSize();
    const SizeF& getImageSize() const { return imageSize_; }

    std::string describe() const override;

    NineSliceSprite() = default;

protected:
    void applyImageSize(const SizeF& size) override;

private:
    SizeF imageSize_;
    bool explicitSize_ = false;
};
