/*
 * Builds descriptions of texture regions. Both create overloads end in the same init, the short
 * one passing no rotation, no offset and the rect's size as the untrimmed size.
 */
#include "engine/SpriteFrame.h"

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const RectF& rect) {
    return makeAutoreleased<SpriteFrame>(textureFile, rect, false, PointF(), rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const RectF& rect, bool rotated,
                                 const PointF& offset, const SizeF& originalSize) {
    return makeAutoreleased<SpriteFrame>(textureFile, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(const std::string& textureFile, const RectF& rect, bool rotated, const PointF& offset,
                       const SizeF& originalSize) {
    textureFile_ = textureFile;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* copy = create(textureFile_, rect_, rotated_, offset_, originalSize_);
    // The name is not among init's arguments, so it has to be copied separately.
    if (copy != nullptr) copy->setName(name_);
    return copy;
}
