#pragma once
#include "multiplayer/strategies/TwoPlayerPlayStrategy.h"

// The rules of one half of a split screen (game mode 4): two boards in one
// scene, each with its own strategy, linked by the in-process transport,
// which hands each message to the other half inside the sender's call. The
// left half (the logged-in learner's) is always player 1, whatever the
// random numbers: it holds Doze, generates and sends the board, shows the
// settings button, the lights and the overlay tag 9189; the right half holds
// Zodoz and the overlay tag 9190. There is no refreshing state: messages are
// handled in every game state.
//
// The left board decides for both halves: a game that ends with 16 s or more
// left on the left board's clock refreshes the whole scene (from the left
// board), otherwise both halves show their result; equal random numbers need
// no new draw, since the halves know who is player 1.
class MultiPlayerSingleDevicePlayStrategy : public TwoPlayerPlayStrategy {
public:
    static constexpr int kLeftOverlayTag = 9189;
    static constexpr int kRightOverlayTag = 9190;
    static constexpr int kOverlayZ = 50;
    static constexpr int kAboveCandiesZ = 10;
    static constexpr int kBesideCandiesZ = 2;
    static constexpr float kNameLabelDelay = 0.1f;
    static constexpr int kNameLabelOpacity = 153;
    static constexpr int kNameLength = 11;

    MultiPlayerSingleDevicePlayStrategy() = default;
    ~MultiPlayerSingleDevicePlayStrategy() override;

    // ---- play strategy
    void onBeforeEnter() override;
    void onEnter() override;
    void onBeforeExit() override;
    void onAddPlayers(SceneStrategy* sceneStrategy) override;
    void addPlayerToGridAboveCandies(SkeletonCharacter* character, bool aboveCandies) override;
    RefArray* getLights() override;
    bool shouldAddLights() override { return isLeft(); }
    bool isSettingsButtonToBeAdded() override { return isLeft(); }
    bool shouldAddCandiesViaInitialize() override;
    void addOverlay() override;
    SceneNode* getOverlay() override;
    CandyCounter* getCandyCounterYIconNameCount(float x, float y, BoxedString* icon, int count) override;
    bool refreshBoard() override;
    void onRestartClicked() override;
    void onActualQuit() override;

    // ---- transport
    void matchStarted() override;
    void matchEnded() override;
    void matchFailed() override {}

    // ---- own
    virtual int getOverlayTag();
    virtual bool isLeft();
    void sendData(const std::string& text) override;
    void endScene(EndReason reason) override;
    void handleGameBegin(const MessageGameBegin& message) override;
    void handleReceiveRandomNumber(const MessageRandomNumber& message) override;

protected:
    void receiveMessage(int code, const PeerMessageDocument::Node& message) override;
    GameMode sceneStrategyMode() override { return kGameModeSplitScreen; }
    void placeHero(SkeletonCharacter* hero, bool local, bool player1) override;
    std::string beginMessageText(const MessageGameBegin& message) override;

private:
    void addNameLabel();
};
