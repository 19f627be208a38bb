/*
 * Hands out one texture per file name for as long as it stays cached. addImage() looks in
 * textures_ first and otherwise builds a texture from the registered image size, while the two
 * remove methods give the cache's references back.
 */
#include "engine/TextureCache.h"

#include "engine/AndroidLog.h"
#include "engine/EngineThread.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/Texture.h"

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::addImage(const std::string& file) {
    ENGINE_THREAD_ONLY();
    if (Texture* cached = getTextureForKey(file)) return cached;
    SizeF size;
    if (!ImageSizeRegistry::getInstance()->imageSize(file, size)) {
        AndroidLog::print(AndroidLog::ERROR, "TextureCache", "image not found: %s", file.c_str());
        return nullptr;
    }
    Texture* texture = Texture::create(file, size);
    if (texture == nullptr) return nullptr;
    texture->retain();
    textures_[file] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures() {
    ENGINE_THREAD_ONLY();
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means the cache's own reference is the last one. erase() returns the next
        // entry, so the walk goes on without touching the erased one.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}
