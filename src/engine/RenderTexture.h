#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/SceneNode.h"

class Sprite;
class Texture;

// An off-screen image that nodes are drawn into between `begin` and `end`
// (call `visit` on them). Its image is a texture of its own, shown by its
// sprite child (flipped vertically, as GL stores it) and usable by other
// sprites. Headless: the image keeps no pixels; the render texture counts
// what was drawn into it, and a saved file is a blank PNG of its size.
class RenderTexture : public SceneNode {
public:
    enum class PixelFormat { RGBA8888 };
    // Called in the frame after `saveToFile`: the file's full path, and
    // whether it was written.
    using SaveCallback = std::function<void(RenderTexture*, const std::string& fullPath, bool saved)>;

    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    bool init(int width, int height, PixelFormat format);

    void begin();
    void beginWithClear(float r, float g, float b, float a);  // also forgets what was drawn
    void end();
    bool isDrawing() const { return drawing_; }
    // Draw commands that reached the image since it was last cleared.
    std::uint64_t getDrawnCommandCount() const { return drawnCommands_; }
    const Color4F& getClearColor() const { return clearColor_; }

    Sprite* getSprite() const { return sprite_; }
    Texture* getTexture() const { return texture_; }
    PixelFormat getPixelFormat() const { return format_; }

    // Writes the image as a PNG at `fileName` under the writable folder. A
    // name that is empty, absolute or climbs out with ".." is refused (false,
    // one log line); the callback still comes, with `saved` false.
    bool saveToFile(const std::string& fileName, SaveCallback callback);

    std::string describe() const override;

    RenderTexture() = default;
    ~RenderTexture() override;

private:
    Sprite* sprite_ = nullptr;    // a child
    Texture* texture_ = nullptr;  // retained
    PixelFormat format_ = PixelFormat::RGBA8888;
    bool drawing_ = false;
    std::uint64_t commandsAtBegin_ = 0;
    std::uint64_t drawnCommands_ = 0;
    Color4F clearColor_;
};
