#pragma once
#include <string>

class BoxedString;
class MultiPlayerDelegate;

// A peer transport: finds the opponent, starts the match, carries message
// texts to the other side and reports the end of the match. It keeps one
// current delegate, not owned.
class MultiplayerHelper {
public:
    virtual ~MultiplayerHelper() = default;

    virtual MultiPlayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(MultiPlayerDelegate* delegate) { delegate_ = delegate; }
    // Finds an opponent for the delegate and starts the match.
    virtual void findMatchWithMinPlayersMaxPlayerViewControllerDelegate(int minimumPlayers, int maximumPlayers,
                                                                        MultiPlayerDelegate* delegate) = 0;
    // Ends the transport's part in the match.
    virtual void cleanup() = 0;
    // Stops delivering anything to the strategy.
    virtual void clearDelegate() = 0;
    // One message from the current delegate; whether it was handed on.
    virtual bool sendDataToAllPlayers(const std::string& text) = 0;
    virtual bool sendDataToAllPlayersWithDelegate(const std::string& text, MultiPlayerDelegate* sender) = 0;
    // Forgets the players of the match.
    virtual void endMatchNow() = 0;
    virtual bool isLeft(MultiPlayerDelegate* /*delegate*/) { return false; }
    virtual BoxedString* getPlayerIdFor(MultiPlayerDelegate* /*delegate*/) { return nullptr; }
    virtual BoxedString* getOtherPlayerIdFor(MultiPlayerDelegate* /*delegate*/) { return nullptr; }

protected:
    MultiPlayerDelegate* delegate_ = nullptr;
};
