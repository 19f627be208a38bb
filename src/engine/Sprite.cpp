/*
 * Keeps track of the image a node shows, either a file or a sprite frame, with the texture rect
 * and content size that follow from it. The create functions each run one init variant, and those
 * given an image end in setTexture or setSpriteFrame, which drop the state of the other kind. New
 * sizes pass through applyImageSize, so a subclass can override that single step. Drawing only
 * adds a command to the director's renderer.
 */
#include "engine/Sprite.h"

#include <new>

#include "engine/AndroidLog.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/SceneDirector.h"
#include "engine/ShaderProgramState.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"

namespace {
const char* kTag = "Sprite";

}  // namespace

Sprite* Sprite::create() {
    return makeAutoreleasedWith<Sprite>([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return makeAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (texture == nullptr) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "no texture given");
        return nullptr;
    }
    // The texture's name is used as an image file name, so it must be one that ImageSizeRegistry
    // can resolve.
    return create(texture->getName());
}

void Sprite::setProgramState(ShaderProgramState* state) { assignRetained(programState_, state); }

void Sprite::draw() { SceneDirector::getInstance()->getRenderer()->addCommand(); }

Sprite::~Sprite() {
    if (frame_ != nullptr) frame_->release();
    if (programState_ != nullptr) programState_->release();
}

bool Sprite::init() {
    if (!SceneNode::init()) return false;
    setAnchorPoint(PointF(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    if (!Sprite::init()) return false;
    return setTexture(file);
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    if (!Sprite::init()) return false;
    return setSpriteFrame(frameName);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!Sprite::init()) return false;
    // Checked here because setSpriteFrame ignores null, which would let creation succeed with an
    // empty sprite.
    if (frame == nullptr) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "no sprite frame given");
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::setTexture(const std::string& file) {
    SizeF size;
    // Looking up the size before touching a member is what leaves the old image intact on failure.
    if (!ImageSizeRegistry::getInstance()->imageSize(file, size)) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "image not found: %s", file.c_str());
        return false;
    }
    file_ = file;
    textureFile_ = file;
    // Without a frame, getFrameName answers "" and describe falls through to the file.
    assignRetained(frame_, static_cast<SpriteFrame*>(nullptr));
    textureRect_ = RectF(PointF(), size);
    applyImageSize(size);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return;
    assignRetained(frame_, frame);
    file_.clear();
    textureFile_ = frame->getTextureFileName();
    textureRect_ = frame->getRect();
    // The rect covers only the trimmed pixels, while the content size takes the untrimmed ones: a
    // 40x30 region cut from a 50x50 image still lays out as 50x50.
    applyImageSize(frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "sprite frame not found: %s", frameName.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::setDisplayFrameName(const std::string& frameName) { return setSpriteFrame(frameName); }

const std::string& Sprite::getFrameName() const {
    // Static, so that the returned reference stays valid after the call.
    static const std::string none;
    return frame_ == nullptr ? none : frame_->getName();
}

void Sprite::setTextureRect(const RectF& rect) {
    textureRect_ = rect;
    // The content size becomes the rect's own size here, even for a trimmed frame; Slider relies
    // on this to narrow its progress image.
    applyImageSize(rect.size);
}

void Sprite::applyImageSize(const SizeF& size) { setContentSize(size); }

std::string Sprite::describe() const {
    if (frame_ != nullptr && !frame_->getName().empty()) return "frame=\"" + frame_->getName() + "\"";
    if (frame_ != nullptr) return "texture=\"" + textureFile_ + "\"";
    if (!file_.empty()) return "file=\"" + file_ + "\"";
    return "";
}
