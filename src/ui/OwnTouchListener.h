#pragma once

class TouchListener;

// The touch listener a layer or widget keeps (retained) while its touches are on.
class OwnTouchListener {
public:
    // Unregisters and releases the listener and empties the slot; its
    // callbacks are cleared first, so a dispatch in progress calls nothing.
    static void drop(TouchListener*& slot);
};
