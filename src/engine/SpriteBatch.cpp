/*
 * Stores a texture file name and a capacity once ImageSizeRegistry has confirmed that the image
 * exists; the size it looks up is not kept, and a failed lookup leaves the members at their
 * defaults.
 */
#include "engine/SpriteBatch.h"

#include "engine/AndroidLog.h"
#include "engine/ImageSizeRegistry.h"

SpriteBatch* SpriteBatch::create(const std::string& textureFile, unsigned int capacity) {
    return makeAutoreleased<SpriteBatch>(textureFile, capacity);
}

bool SpriteBatch::init() { return SceneNode::init(); }

bool SpriteBatch::init(const std::string& textureFile, unsigned int capacity) {
    if (!SpriteBatch::init()) return false;
    SizeF size;
    if (!ImageSizeRegistry::getInstance()->imageSize(textureFile, size)) {
        AndroidLog::print(AndroidLog::ERROR, "SpriteBatch", "texture not found: %s", textureFile.c_str());
        return false;
    }
    textureFile_ = textureFile;
    capacity_ = capacity;
    return true;
}

std::string SpriteBatch::describe() const { return "texture=\"" + textureFile_ + "\""; }
