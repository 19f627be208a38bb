#pragma once
#include <cstdint>

#include "characters/shots/Shot.h"
#include "engine/SceneNode.h"

class Consumable;
class Sprite;

// A shot node: the eaten consumable's picture (tag kPictureTag, z 10) and,
// for the fire shot, a fire (tag kFireTag, z 9). Scaling and fading the
// shot carry over to the picture and the fire; a fully transparent shot
// hides its fire.
class BaseShot : public SceneNode, public Shot {
public:
    static constexpr int kPictureTag = 39202;
    static constexpr int kFireTag = 39203;
    static constexpr int kPictureZ = 10;
    static constexpr int kFireZ = 9;
    static constexpr float kPictureScale = 0.5f;

    bool init() override;  // impact 1

    int getImpactCaused() override { return impactCaused_; }
    void setImpactCaused(int impact) override { impactCaused_ = impact; }
    using SceneNode::setPosition;
    void setPosition(const PointF& position) override { SceneNode::setPosition(position); }
    ActionStep* runAction(ActionStep* action) override { return SceneNode::runAction(action); }

    using SceneNode::setScale;
    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    // Fraction 0..1.
    virtual void setOpacity(float opacity);
    void setOpacity(std::uint8_t opacity) override;
    // A new sprite of the consumable's type: a frame name, or a file path
    // when it holds a "/"; null when there is no such picture.
    virtual Sprite* getIconSprite(Consumable* consumable);

protected:
    // Adds the consumable's picture; false (one log line) when it has none.
    bool addPictureOf(Consumable* consumable);

private:
    int impactCaused_ = 1;
};
