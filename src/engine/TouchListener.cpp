/*
 * Answers whether a listener has claimed a touch, and takes apart a listener that its owner keeps.
 */
#include "engine/TouchListener.h"

#include <algorithm>

#include "engine/EventDispatcher.h"
#include "engine/SceneDirector.h"

TouchListener* TouchListener::create() { return makeAutoreleased<TouchListener>(); }

bool TouchListener::hasClaimed(int touchId) const {
    return std::find(claimedTouches_.begin(), claimedTouches_.end(), touchId) != claimedTouches_.end();
}

void TouchListener::drop(TouchListener*& slot) {
    if (slot == nullptr) return;
    slot->onTouchBegan = nullptr;
    slot->onTouchMoved = nullptr;
    slot->onTouchEnded = nullptr;
    slot->onTouchCancelled = nullptr;
    slot->onTouchMovedOverDescendant = nullptr;
    // Unregistering comes before release(), while the slot's reference still keeps the listener
    // alive. Emptying the slot afterwards makes a second drop() do nothing.
    if (slot->isRegistered()) SceneDirector::getInstance()->getEventDispatcher()->removeListener(slot);
    slot->release();
    slot = nullptr;
}
