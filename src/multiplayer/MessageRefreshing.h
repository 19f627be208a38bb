#pragma once
#include "multiplayer/MessageType.h"

// Refreshing boards on two nearby devices: messageType 13 (a refreshed board
// waits for its peer) or 14 (the sender is refreshing); the sender sets it.
struct MessageRefreshing {
    int messageType = kMessageRefreshing;
};
