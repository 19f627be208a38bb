#pragma once
#include <functional>
#include <vector>

#include "engine/EventListener.h"

class Touch;
class InputEvent;

// A touch is claimed by a listener only when its began handler answers true;
// the later phases of that touch go only to its claimers. A swallowing
// claimer keeps the touch from the listeners after it.
//
// A scene-graph listener with `onTouchMovedOverDescendant` watches the
// touches that nodes under its own node claim (a scroll view over its
// switches): each move of such a touch asks it first, and once it answers
// true the touch is its own: the claimers hear "cancelled" and nothing
// more, and it gets this move and the rest of the touch.
class TouchListener : public EventListener {
public:
    static TouchListener* create();

    std::function<bool(Touch*, InputEvent*)> onTouchBegan;
    std::function<void(Touch*, InputEvent*)> onTouchMoved;
    std::function<void(Touch*, InputEvent*)> onTouchEnded;
    std::function<void(Touch*, InputEvent*)> onTouchCancelled;
    std::function<bool(Touch*, InputEvent*)> onTouchMovedOverDescendant;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    bool hasClaimed(int touchId) const;

    // For a listener a widget keeps (retained): unregisters and releases it
    // and empties the slot; its callbacks are cleared first, so a dispatch in
    // progress calls nothing.
    static void drop(TouchListener*& slot);

    TouchListener() : EventListener(Kind::Touch) {}
    bool init() { return true; }

private:
    friend class EventDispatcher;
    bool swallowTouches_ = false;
    std::vector<int> claimedTouches_;
    std::vector<int> watchedTouches_;  // claimed by nodes under this one's
};
