/*
 * Builds a texture and a flipped sprite to show it, and measures drawing by comparing the
 * renderer's command total at `begin` with the total at `end`. The two calls must alternate: a
 * second `begin` or a stray `end` logs a warning and changes nothing. Saving checks the name,
 * writes at once and hands the outcome to the callback through the engine thread's queue.
 */
#include "engine/RenderTexture.h"

#include <cstdio>

#include "engine/AndroidLog.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/PngWriter.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {
const char* kTag = "RenderTexture";

// Queued and flushed are added because a flush in the middle of drawing only moves commands
// between them: 2 queued and 5 flushed make 7, and so do 0 and 7 after it.
std::uint64_t commandsSoFar() {
    Renderer* r = SceneDirector::getInstance()->getRenderer();
    return r->getQueuedCommandCount() + r->getFlushedCommandCount();
}

bool isSafeRelativeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash yields an empty last part: for "a/" the
    // second round starts at 2, the size, and refuses the name. "a/b.png" gives "a" and "b.png",
    // then stops at 8.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "..") return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    return makeAutoreleased<RenderTexture>(width, height, format);
}

bool RenderTexture::init(int width, int height, PixelFormat format) {
    if (!SceneNode::init()) return false;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "no render texture of %d x %d", width, height);
        return false;
    }
    static unsigned serial = 0;
    char name[48];
    // The serial gives each render texture a registry name of its own, even when two have the same
    // size.
    std::snprintf(name, sizeof name, "RenderTexture#%u", ++serial);
    SizeF size(static_cast<float>(width), static_cast<float>(height));
    ImageSizeRegistry::getInstance()->registerImage(name, size);
    texture_ = Texture::create(name, size);
    if (texture_ == nullptr) return false;
    texture_->retain();
    sprite_ = Sprite::createWithTexture(texture_);
    if (sprite_ == nullptr) return false;
    sprite_->setFlippedY(true);
    format_ = format;
    setContentSize(size);
    setAnchorPoint(PointF(0.5f, 0.5f));
    sprite_->setPosition(PointF(size.width / 2.0f, size.height / 2.0f));
    addChild(sprite_);
    return true;
}

RenderTexture::~RenderTexture() {
    if (texture_ != nullptr) texture_->release();
}

void RenderTexture::begin() {
    if (drawing_) {
        AndroidLog::print(AndroidLog::WARN, kTag, "begin while drawing");
        return;
    }
    drawing_ = true;
    commandsAtBegin_ = commandsSoFar();
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clearColor_ = Color4F(r, g, b, a);
    // Only the finished total is zeroed; the mark taken by `begin` stays, so `end` adds this pass
    // alone.
    drawnCommands_ = 0;
}

void RenderTexture::end() {
    if (!drawing_) {
        AndroidLog::print(AndroidLog::WARN, kTag, "end without begin");
        return;
    }
    drawing_ = false;
    drawnCommands_ += commandsSoFar() - commandsAtBegin_;
}

bool RenderTexture::saveToFile(const std::string& fileName, SaveCallback callback) {
    std::string fullPath = FileAccess::getInstance()->getWritablePath() + fileName;
    bool accepted = isSafeRelativeName(fileName);
    bool saved = false;
    if (!accepted) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "refused to save outside the writable folder: \"%s\"",
                          fileName.c_str());
        // A refused name reaches the callback as an empty path.
        fullPath.clear();
    } else {
        const SizeF& size = texture_->getContentSize();
        saved = FileAccess::getInstance()->writeBytesToFile(
            fullPath, PngWriter::blankRgba(static_cast<unsigned>(size.width), static_cast<unsigned>(size.height)));
        if (!saved) AndroidLog::print(AndroidLog::ERROR, kTag, "could not write %s", fullPath.c_str());
    }
    // The task holds the texture until the callback has run, or is dropped unrun.
    RefPtr<RenderTexture> self(this);
    EngineThread::post([self, callback, fullPath, saved] {
        if (callback) callback(self.get(), fullPath, saved);
    });
    // True means the name was accepted, not that the write worked; a failed write shows only in
    // the callback's `saved`.
    return accepted;
}

std::string RenderTexture::describe() const {
    return "texture=\"" + texture_->getName() + "\" drawn=" + std::to_string(drawnCommands_);
}
