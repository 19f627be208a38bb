#pragma once
#include <map>
#include <string>

class Texture;

// Loaded images by file name. The cache retains what it loaded; textures that
// nothing else holds any more are dropped by `removeUnusedTextures`.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The cached texture, or the image loaded now; null (and a log line) when
    // there is no such image.
    Texture* addImage(const std::string& file);
    Texture* getTextureForKey(const std::string& file) const;
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    std::map<std::string, Texture*> textures_;  // retained
};
