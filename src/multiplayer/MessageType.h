#pragma once

// The code of a peer message, its "messageType". Codes 7 to 10 are not used.
enum MessageType : int {
    kMessageRandomNumber = 0,
    kMessageGameBegin = 1,
    kMessageAfterInitFromData = 2,
    kMessageMove = 3,
    kMessageConsumeCandy = 4,
    kMessageDismissPopup = 5,
    kMessageActive = 6,
    kMessageGameOver = 11,
    kMessageCandyCounts = 12,
    // A board that refreshed is waiting for its peer's refreshed board.
    kMessageWaitingForRefresh = 13,
    // The sender is refreshing its board.
    kMessageRefreshing = 14,
};
