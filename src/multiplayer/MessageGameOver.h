#pragma once
#include "multiplayer/MessageType.h"

// The end of the match as player 1 reports it. messageType 11.
struct MessageGameOver {
    static constexpr int kType = kMessageGameOver;

    int messageType = kType;
    bool player1Won = false;
};
