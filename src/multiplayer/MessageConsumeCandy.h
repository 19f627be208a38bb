#pragma once
#include "multiplayer/MessageType.h"

// The cell whose candy the sender ate. messageType 4.
struct MessageConsumeCandy {
    static constexpr int kType = kMessageConsumeCandy;

    int messageType = kType;
    int x = 0;
    int y = 0;
};
