#pragma once
#include <cstdint>
#include <functional>

#include "engine/SceneNode.h"

class InputEvent;
class Touch;

// A character's root node: it holds the skeleton node (z 10, tag 100) and
// the health bar, and keeps the touch target and selector of the screen
// that shows the character (the target is not retained; the layer does not
// call it itself).
class CharacterLayer : public SceneNode {
public:
    static CharacterLayer* create();

    using SceneNode::setOpacity;
    // Both forms also set the opacity of every child.
    void setOpacity(std::uint8_t opacity) override;
    virtual void setOpacity(float opacity);  // 0..1
    // The sign of the X scale; the magnitude stays.
    virtual void setFlipX(bool flip);
    // False while the director is paused; else whether the touch lies in an
    // area twice as wide and high as the layer, centred on its origin corner.
    virtual bool touchBeganWithEvent(Touch* touch, InputEvent* event);
    virtual void touchEndedWithEvent(Touch* touch, InputEvent* event);

    // Run once the layer's actions are stopped by a removal with cleanup (the
    // character lets go of what its callbacks hold).
    void setOnCleanup(std::function<void()> callback) { onCleanup_ = std::move(callback); }
    void cleanup() override;

    virtual RefCounted* getTouchTarget() const { return touchTarget_; }
    virtual void setTouchTarget(RefCounted* target) { touchTarget_ = target; }
    virtual SelectorObject getTouchSelector() const { return touchSelector_; }
    virtual void setTouchSelector(SelectorObject selector) { touchSelector_ = selector; }

    CharacterLayer() = default;

private:
    RefCounted* touchTarget_ = nullptr;  // not retained
    SelectorObject touchSelector_ = nullptr;
    std::function<void()> onCleanup_;
};
