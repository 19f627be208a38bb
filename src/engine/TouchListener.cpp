#include "engine/TouchListener.h"

#include <algorithm>

TouchListener* TouchListener::create() { return makeAutoreleased<TouchListener>(); }

bool TouchListener::hasClaimed(int touchId) const {
    return std::find(claimedTouches_.begin(), claimedTouches_.end(), touchId) != claimedTouches_.end();
}
