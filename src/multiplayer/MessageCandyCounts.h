#pragma once
#include "multiplayer/MessageType.h"

// The candies each player ate and the seconds left, as the sender sees
// them. messageType 12.
struct MessageCandyCounts {
    static constexpr int kType = kMessageCandyCounts;

    int messageType = kType;
    int player1CandyCount = 0;
    int player2CandyCount = 0;
    int timeRemaining = 0;
};
