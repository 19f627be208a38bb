#pragma once
#include "multiplayer/MessageType.h"

// The sender closed its starting tip. messageType 5.
struct MessageDismissPopup {
    static constexpr int kType = kMessageDismissPopup;

    int messageType = kType;
};
