#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/RefCounted.h"

// A named region of a texture: the rect it takes in the texture, whether it is
// stored turned by 90 degrees, the offset of the trimmed region from the
// untrimmed centre and the untrimmed size. A sprite showing a frame has the
// untrimmed size as its content size.
class SpriteFrame : public RefCounted {
public:
    static SpriteFrame* create(const std::string& textureFile, const RectF& rect);
    static SpriteFrame* create(const std::string& textureFile, const RectF& rect, bool rotated,
                               const PointF& offset, const SizeF& originalSize);

    bool init(const std::string& textureFile, const RectF& rect, bool rotated, const PointF& offset,
              const SizeF& originalSize);

    const std::string& getTextureFileName() const { return textureFile_; }
    const RectF& getRect() const { return rect_; }
    void setRect(const RectF& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    const PointF& getOffset() const { return offset_; }
    const SizeF& getOriginalSize() const { return originalSize_; }
    // The name the frame cache knows it by ("" for a frame made directly).
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    SpriteFrame* clone() const;  // autoreleased

private:
    std::string textureFile_;
    std::string name_;
    RectF rect_;
    bool rotated_ = false;
    PointF offset_;
    SizeF originalSize_;
};
