#pragma once
#include <string>

#include "engine/SceneNode.h"

class ShaderProgramState;
class SpriteFrame;
class Texture;

// An image on screen: a whole image file or a frame of a sprite sheet. Its
// content size is the image's size or the frame's untrimmed size. Creating
// one from a file or frame that does not exist answers null and logs one
// line. Anchor (0.5, 0.5).
class Sprite : public SceneNode {
public:
    static Sprite* create();  // an empty sprite (no image, size 0)
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The image of a texture (a loaded image or a render texture's image).
    static Sprite* createWithTexture(Texture* texture);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows another image; false (sprite unchanged, one log line) when it is missing.
    bool setTexture(const std::string& file);
    void setSpriteFrame(SpriteFrame* frame);  // null is ignored
    bool setSpriteFrame(const std::string& frameName);
    bool setDisplayFrameName(const std::string& frameName) override;
    SpriteFrame* getSpriteFrame() const { return frame_; }  // null for an image file
    // The image file shown, or the texture of the frame.
    const std::string& getTextureFileName() const { return textureFile_; }
    // The file passed to `create` or `setTexture` ("" for a frame sprite).
    const std::string& getFileName() const { return file_; }
    const std::string& getFrameName() const;

    // The part of the image shown; the content size follows it.
    void setTextureRect(const RectF& rect);
    const RectF& getTextureRect() const { return textureRect_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // The program the sprite draws with (retained; null: the default one).
    void setProgramState(ShaderProgramState* state);
    ShaderProgramState* getProgramState() const { return programState_; }

    // Queues the sprite's draw command.
    void draw() override;
    std::string describe() const override;

    Sprite() = default;
    ~Sprite() override;

protected:
    // Where a new image's size lands; the nine-slice sprite keeps an explicit size.
    virtual void applyImageSize(const SizeF& size);

private:
    std::string file_;
    std::string textureFile_;
    SpriteFrame* frame_ = nullptr;  // retained
    ShaderProgramState* programState_ = nullptr;  // retained
    RectF textureRect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};
