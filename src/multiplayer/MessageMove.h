#pragma once
#include "multiplayer/MessageType.h"

// The cell the sender's hero walks to, messageType 3. Senders always write
// isRevediz false and index 1; receivers use x and y only.
struct MessageMove {
    static constexpr int kType = kMessageMove;

    int messageType = kType;
    int x = 0;
    int y = 0;
    bool isRevediz = false;
    int index = 1;
};
