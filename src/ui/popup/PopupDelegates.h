#pragma once
#include <functional>
#include <string>

#include "engine/RadialGradient.h"

class Touch;

namespace UICustom {

// The modal layer of a pop-up: a full-window radial dimming (clear at the
// centre, darker towards the edges) that fades in to opacity 150 over
// 0.15 s and swallows every touch from the start, so only the top-most box
// reacts. A touch outside the child named "background" closes the box (the
// dismiss callback runs once); a touch on the child named "message" opens
// the click URL when there is one. The box removes itself when it closes.
class PopupDelegates : public RadialGradient {
public:
    static PopupDelegates* create();
    ~PopupDelegates() override;

    bool init() override;
    virtual void setUpTouches();
    virtual void show(bool animated);
    // With notify the dismiss callback runs first; a box already closing
    // ignores further calls.
    virtual void dismiss(bool animated, bool notify);

    void setOnClickURL(const std::string& url) { clickURL_ = url; }
    void setOnDismiss(std::function<void()> callback) { onDismiss_ = std::move(callback); }

    PopupDelegates() = default;

private:
    bool onTouch(Touch* touch);

    std::string clickURL_;
    std::function<void()> onDismiss_;
    bool dismissing_ = false;
};

}  // namespace UICustom
