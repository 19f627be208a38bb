#pragma once

// Where a two-player strategy is in its match. 7 is not used.
enum GameState : int {
    kGameStateInitial = 0,          // a new match on this board
    kGameStateMatchStarted = 1,     // the transport started the match; the peer's number is unknown
    kGameStateWaitingForPeerRefresh = 2,  // this board replaces a refreshed one and waits for the peer's
    kGameStateReady = 3,            // both numbers known: player 1 may begin
    kGameStateBoardBuilt = 4,       // the board is built (begun, or built from the peer's board)
    kGameStateTipDismissed = 5,     // the local starting tip ran; waiting for the peer
    kGameStateActive = 6,           // both players may play
    kGameStateRefreshing = 8,       // the board is being replaced; every message is dropped
};
