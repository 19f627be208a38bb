#pragma once
#include <string>

class ActionStep;
class BoxedInteger;
class BoxedString;
class GameBoardDetail;
class GameController;

// What a peer transport calls on the play strategy of one player. The
// signatures of the last four match the play strategy's own operations, so a
// strategy answers both interfaces with one implementation.
class MultiPlayerDelegate {
public:
    virtual ~MultiPlayerDelegate() = default;

    // The opponent is known and the transport is ready: the handshake starts.
    virtual void matchStarted() = 0;
    // The match is over from the transport's side (peer gone, a send failed,
    // the opponent choice cancelled).
    virtual void matchEnded() = 0;
    // No opponent could be found.
    virtual void matchFailed() = 0;
    // One message text from the other player, named by `playerId`.
    virtual void didReceiveDataFromPlayer(const std::string& text, BoxedString* playerId) = 0;
    virtual ActionStep* runAction(ActionStep* action) = 0;
    // The board the strategy plays on.
    virtual GameController* getScene() = 0;
    virtual void setController(GameController* controller) = 0;
    // Null when none is set.
    virtual BoxedInteger* getOtherStudentId() = 0;
    virtual GameBoardDetail* getGameBoardDetail() const = 0;
};
