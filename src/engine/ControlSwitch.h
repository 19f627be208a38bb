#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/SceneNode.h"

class Sprite;
class Touch;
class TouchListener;

// An on/off switch made of a mask (its shape and size), an "on" and an "off"
// picture and a thumb. A tap on it (a touch that begins and ends inside,
// while enabled and visible) flips it and tells the value-changed targets;
// `setOn` from code tells nobody. Anchor (0.5, 0.5).
class ControlSwitch : public SceneNode {
public:
    // Null (one log line) when a sprite is missing. Starts off.
    static ControlSwitch* create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb);

    bool init() override;
    bool init(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb);

    void setOn(bool on) { setOn(on, false); }
    // Headless: the thumb is moved at once either way.
    void setOn(bool on, bool animated);
    bool isOn() const { return on_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Targets are not retained; the selector gets the switch as sender.
    void addValueChangedTarget(RefCounted* target, SelectorObject selector);
    void removeValueChangedTarget(RefCounted* target);
    void onValueChanged(std::function<void(ControlSwitch*)> callback) { callback_ = std::move(callback); }

    Sprite* getOnSprite() const { return onSprite_; }
    Sprite* getOffSprite() const { return offSprite_; }
    Sprite* getThumbSprite() const { return thumb_; }
    Sprite* getMaskSprite() const { return mask_; }

    std::string describe() const override;

    ControlSwitch() = default;
    ~ControlSwitch() override;

private:
    bool inside(Touch* touch) const;
    void layoutState();
    void sendValueChanged();

    Sprite* mask_ = nullptr;  // retained
    Sprite* onSprite_ = nullptr;  // children
    Sprite* offSprite_ = nullptr;
    Sprite* thumb_ = nullptr;
    TouchListener* listener_ = nullptr;  // retained
    struct Target {
        RefCounted* target;
        SelectorObject selector;
    };
    std::vector<Target> targets_;
    std::function<void(ControlSwitch*)> callback_;
    bool on_ = false;
    bool enabled_ = true;
};
