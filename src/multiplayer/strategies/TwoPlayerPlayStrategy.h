#pragma once
#include <memory>
#include <string>

#include "board/strategies/BasePlayStrategy.h"
#include "multiplayer/GameStructUtil.h"
#include "multiplayer/strategies/GameState.h"
#include "multiplayer/transports/MultiPlayerDelegate.h"

class MultiplayerHelper;
class SkeletonCharacter;

// What the two two-player strategies share: each player has one, on its own
// board, and the two keep their boards in step only by peer messages through
// the mode's transport. Player 1's board generates the candies and sends the
// board; player 2 builds its board from it. The local learner's hero walks
// and eats by touch; the opponent is a second, half-transparent hero that
// replays the peer's walks and eats exactly the candies the peer reports
// (code 4), so both boards lose the same candies. Each device counts the
// meals of its own learner; the opponent's count is the peer's own, taken
// from the counts it sends after every meal and every second, which also
// keep the two clocks in step; each board shows its own result.
//
// The handshake: the transport starts the match (`matchStarted`), both send
// their random number (and rows), player 1 begins the board and sends it
// (code 1), both dismiss their starting tip (code 5), player 1 activates play
// (code 6). The subclasses say who is player 1, how refreshes are agreed and
// which codes are handled.
//
// Peer values are checked before use: a malformed message is dropped with one
// log line; a cell off the board is dropped; the seconds are kept within the
// match and the counts within the candies put on the board. Every handler
// works without a board: a transport may still name a strategy whose board
// has gone.
class TwoPlayerPlayStrategy : public BasePlayStrategy, public MultiPlayerDelegate {
public:
    static constexpr int kSecondsToRefresh = 16;
    static constexpr float kConsumeSendDelay = 0.5f;
    static constexpr int kLargestRandomNumber = 9999;
    static constexpr float kOpponentOpacity = 0.4f;
    static constexpr int kWorldCount = 4;

    ~TwoPlayerPlayStrategy() override;

    // ---- play strategy
    bool initWithGameBoardDetail(GameBoardDetail* detail) override;
    bool init() override { return true; }
    GameBoardDetail* getGameBoardDetail() const override { return BasePlayStrategy::getGameBoardDetail(); }
    void setController(GameController* controller) override { BasePlayStrategy::setController(controller); }
    ActionStep* runAction(ActionStep* action) override;
    BoxedInteger* getOtherStudentId() override { return BasePlayStrategy::getOtherStudentId(); }
    void onAddPlayers(SceneStrategy* sceneStrategy) override;
    void addGoodCharacter(SceneStrategy* sceneStrategy) override;
    void addBadCharacter(SceneStrategy* sceneStrategy) override;
    SceneStrategy* getCurrentSceneStrategy() override;
    SceneStrategy* getSceneStrategyForName(BoxedString* act) override;
    RefArray* getLights() override;
    bool isCandyCounterVisible() override { return true; }
    bool isCandyCounterForOpponentVisible() override { return true; }
    BoxedString* getCandyCounterImage() override;
    BoxedString* getOpponentCandyCounterImage() override;
    int getExistingCandiesCount() override;
    int getTotalCandiesWithPlayerIncludingCurrentRound() override;
    bool allPlayersDefeated() override { return false; }
    // The learner's touches walk the hero only once play has started: a board
    // waiting for its peer (its starting tip lets touches through after
    // 0.5 s) must not start its game early.
    bool touchNotToBehandled() override { return gameState_ < kGameStateActive; }
    bool canTimeRunOut() override { return true; }
    bool shouldEndGameOnAllAnswersEaten() override { return true; }
    bool shouldUpdateStoryProgress() override { return false; }
    BoxedString* getResultScreenName() override;
    BoxedString* getQuitMessage() override;
    void onInitGame() override;
    void moveGoodCharacterToY(int column, int row) override;
    void onCollectCandyByAt(Character* character, const PointF& cell) override;
    void onCountDown(int secondsLeft) override;
    void onTipEventExecuted() override;
    // The counts once more, then the result.
    void actualShowResult() override;

    // ---- transport
    GameController* getScene() override { return getController(); }
    // Decodes the text and runs the handler of its code (`receiveMessage`).
    void didReceiveDataFromPlayer(const std::string& text, BoxedString* playerId) override;

    // ---- own
    virtual void sendCandyCounts();
    virtual BoxedString* worldAtIndex();
    virtual BoxedString* getCandyCounterImageFor(bool player1);
    virtual void sendConsumeCandyMessage(const PointF& cell);
    virtual void sendRandomNumber();
    virtual void tryStartGame();
    virtual void sendData(const std::string& text) = 0;
    virtual void handleActive();
    virtual void handleDismissPopup();
    virtual void handleGameOver(const MessageGameOver& message);
    virtual void endScene(EndReason reason) = 0;
    virtual void handleMove(const MessageMove& message);
    virtual void handleConsumeCandy(const MessageConsumeCandy& message);
    virtual void handleCandyCounts(const MessageCandyCounts& message);
    virtual void handleGameBegin(const MessageGameBegin& message) = 0;
    virtual void handleReceiveRandomNumber(const MessageRandomNumber& message) = 0;
    virtual void setGameState(GameState state) { gameState_ = state; }
    virtual void sendMoveY(float x, float y);
    virtual void sendGameOver(bool player1Won);
    virtual void sendActiveIfPossible();

    GameState getGameState() const { return gameState_; }
    int getPeerState() const { return peerState_; }
    bool getNumberReceived() const { return numberReceived_; }
    int getWorldIndex() const { return worldIndex_; }
    // The rows of a board against a peer with `peerRows`: the smaller of the
    // two; boards have 4 or 6 rows, so a peer with fewer than ours gives 4.
    static int agreedRows(int ourRows, int peerRows);

protected:
    TwoPlayerPlayStrategy() = default;

    // Runs the handler of a decoded message's code; unhandled codes are ignored.
    virtual void receiveMessage(int code, const PeerMessageDocument::Node& message) = 0;
    // The mode whose scene strategy this board plays in.
    virtual GameMode sceneStrategyMode();
    virtual MultiplayerHelper* transport();
    // Called for a received message of the code once it read well; null
    // (after one log line) for a malformed one.
    template <class Record>
    std::unique_ptr<Record> decode(const PeerMessageDocument::Node& message,
                                   std::unique_ptr<Record> (*reader)(const PeerMessageDocument::Node&, std::string*));
    // Places a hero made for this board (player 1's Doze, player 2's Zodoz);
    // the split screen sizes it for its half.
    virtual void placeHero(SkeletonCharacter* hero, bool local, bool player1);
    // The seconds of a match on this board.
    int matchLength();
    // A random number for choosing player 1: 1 to 9999 (0 means none).
    static int drawRandomNumber();
    // A cell the peer named, checked against this board's land.
    bool isCellOnBoard(int column, int row);
    void setNumberReceived(bool received) { numberReceived_ = received; }
    void setPeerState(int state) { peerState_ = state; }
    // Releases the cached scene strategy (the next board looks it up anew).
    void forgetSceneStrategy();
    // Whether a received game begin may build this board: once, on player 2
    // (the peer's number known); another would rebuild the board and start a
    // second play. Logs a begin it drops.
    bool acceptGameBegin();
    // The text written for the begin message (the split screen logs around it).
    virtual std::string beginMessageText(const MessageGameBegin& message);
    static void logMalformed(const std::string& problem);

private:
    SkeletonCharacter* makeHero(bool player1);
    // The opponent figure replays the peer's walks; what it eats is what the
    // peer says it ate.
    static void eatOnlyWhatThePeerReports(SkeletonCharacter* figure);

    int worldIndex_ = 0;
    RefCounted* sceneStrategy_ = nullptr;  // retained
    RefArray* worlds_ = nullptr;           // retained
    RefDictionary* lightLayers_ = nullptr;  // retained
    bool numberReceived_ = false;
    GameState gameState_ = kGameStateInitial;
    int peerState_ = 0;
    bool beginAccepted_ = false;
};

template <class Record>
std::unique_ptr<Record> TwoPlayerPlayStrategy::decode(
    const PeerMessageDocument::Node& message,
    std::unique_ptr<Record> (*reader)(const PeerMessageDocument::Node&, std::string*)) {
    std::string problem;
    std::unique_ptr<Record> record = reader(message, &problem);
    if (!record) logMalformed(problem);
    return record;
}
