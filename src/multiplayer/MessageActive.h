#pragma once
#include "multiplayer/MessageType.h"

// Player 1 saw both starting tips closed, so play starts. messageType 6.
struct MessageActive {
    static constexpr int kType = kMessageActive;

    int messageType = kType;
};
