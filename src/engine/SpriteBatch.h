#pragma once
#include <string>

#include "engine/SceneNode.h"

// A node whose sprite children share one texture and are drawn in one batch.
// Headless, it records the texture and the capacity it was made with.
class SpriteBatch : public SceneNode {
public:
    static constexpr unsigned int kDefaultCapacity = 29;

    // Null (one log line) when the texture image cannot be found.
    static SpriteBatch* create(const std::string& textureFile, unsigned int capacity = kDefaultCapacity);

    bool init() override;
    bool init(const std::string& textureFile, unsigned int capacity);

    const std::string& getTextureFileName() const { return textureFile_; }
    unsigned int getCapacity() const { return capacity_; }

    std::string describe() const override;

    SpriteBatch() = default;

private:
    std::string textureFile_;
    unsigned int capacity_ = kDefaultCapacity;
};
