#pragma once
#include "multiplayer/MessageType.h"

// The sender's random number, which decides who is player 1, and how many
// land rows its board has. messageType 0.
struct MessageRandomNumber {
    static constexpr int kType = kMessageRandomNumber;

    int messageType = kType;
    int randomNumber = 0;
    int maxRows = 0;
};
