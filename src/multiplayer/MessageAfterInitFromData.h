#pragma once
#include "multiplayer/MessageType.h"

// Player 2 built its board from the begin message. messageType 2.
struct MessageAfterInitFromData {
    static constexpr int kType = kMessageAfterInitFromData;

    int messageType = kType;
};
