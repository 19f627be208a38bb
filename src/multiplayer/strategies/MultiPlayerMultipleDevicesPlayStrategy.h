#pragma once
#include "multiplayer/strategies/TwoPlayerPlayStrategy.h"

// The rules of one board of two nearby devices (game mode 3). The device with
// the larger random number is player 1; both play on the smaller board.
// Player 2 tells player 1 when it has built its board (code 2), which lets
// player 1's waiting tip go on. When a board runs out of candies with 16 s or
// more left, both refresh together: the refreshing side says so (14), the
// other ends its own game as soon as it can (the peer's meals still reach
// it) and at the latest when the peer's new board says it waits (13); the
// new boards wait for each other before player 1 begins again. While
// refreshing every other message is dropped. The match (the link to the
// peer) outlives refreshes and ends with the result, a restart, a quit or the
// transport's `matchEnded`, at most once per strategy.
//
// A match that ends from the transport's side (the peer went, a send failed)
// stops the board: a game in play is ended with the reason "Disconnected", so
// its play is written as any other, and the result shows 2 s later.
class MultiPlayerMultipleDevicesPlayStrategy : public TwoPlayerPlayStrategy {
public:
    static constexpr float kStartTipDelay = 0.3f;
    static constexpr float kResultDelay = 2.0f;
    static constexpr float kCleanUpDelay = 2.0f;
    static constexpr float kRestartDelay = 0.01f;
    static constexpr int kMatchFailedAlertId = 3932332;

    MultiPlayerMultipleDevicesPlayStrategy() = default;
    ~MultiPlayerMultipleDevicesPlayStrategy() override = default;

    // ---- play strategy
    bool initWithGameBoardDetail(GameBoardDetail* detail) override;
    void onBeforeEnter() override { onEnter(); }
    void onEnter() override;
    void onAfterEnter() override {}
    void onBeforeExit() override;
    bool isSettingsButtonToBeAdded() override { return false; }
    float getDefaultDelayBeforeGameStart() override { return 3.0f; }
    int getRefreshDelayMultiplicationFactor() override { return 4; }
    bool shouldAddCandiesViaInitialize() override;
    void onActualQuit() override;
    void onRestartClicked() override;
    void onAfterInitFromData() override;
    bool refreshBoard() override;
    void onResultShown() override;

    // ---- transport
    void matchStarted() override;
    void matchEnded() override;
    void matchFailed() override;

    // ---- own
    virtual void sendRefreshingStatus(MessageType type);
    virtual void onBeforeActualStart();
    void sendData(const std::string& text) override;
    virtual void actualShowResultOnOpponentDisconnected();
    virtual void handleRefreshing();
    virtual void handleWaitingForRefresh();
    virtual void handleAfterInitFromData();
    void endScene(EndReason reason) override;
    void handleGameBegin(const MessageGameBegin& message) override;
    void handleReceiveRandomNumber(const MessageRandomNumber& message) override;
    // Lets the transport go, once.
    virtual void cleanUpMultiPlayerHelper();

    bool isMultiPlayerHelperCleaned() const { return transportCleaned_; }
    bool isMatchOver() const { return matchOver_; }

protected:
    void receiveMessage(int code, const PeerMessageDocument::Node& message) override;

private:
    bool transportCleaned_ = false;
    // The transport ended the match: no refresh, the result follows.
    bool matchOver_ = false;
};
