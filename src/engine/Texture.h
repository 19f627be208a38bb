#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/RefCounted.h"

// An image the GPU holds, by the name sprites show it under (an image file,
// or the image of a render texture). Headless: its name and size.
class Texture : public RefCounted {
public:
    static Texture* create(const std::string& name, const SizeF& size);
    bool init(const std::string& name, const SizeF& size);

    const std::string& getName() const { return name_; }
    const SizeF& getContentSize() const { return size_; }
    int getPixelsWide() const { return static_cast<int>(size_.width); }
    int getPixelsHigh() const { return static_cast<int>(size_.height); }

private:
    std::string name_;
    SizeF size_;
};
