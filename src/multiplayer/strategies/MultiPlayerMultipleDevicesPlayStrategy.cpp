/*
 * Runs a match between two devices, from finding the peer to cleaning up the transport. The
 * transport reports the start, each side sends its random number, and the comparison decides who
 * is player 1; player 2 then builds its board from the begin message and answers that it is ready.
 * The game state decides which steps and messages count at a given moment, so it is often changed
 * before a message goes out or a board call is made. A refresh replaces the board while the match
 * stays open, and the two new boards meet again through the waiting message. Several paths lead to
 * the end, and they share one cleanup that runs once.
 */
#include "multiplayer/strategies/MultiPlayerMultipleDevicesPlayStrategy.h"

#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/TessavonUtil.h"
#include "board/GameBoardDetail.h"
#include "board/GameController.h"
#include "engine/BoxedString.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"
#include "levels/story/StoryController.h"
#include "multiplayer/transports/MultiplayerHelper.h"
#include "ui/NativeAlert.h"
#include "ui/TessavonLayerBase.h"

bool MultiPlayerMultipleDevicesPlayStrategy::initWithGameBoardDetail(GameBoardDetail* detail) {
    TwoPlayerPlayStrategy::initWithGameBoardDetail(detail);
    CLSLOG("New Multiplayer Strategy created!");
    return true;
}

// ---- entering and leaving

void MultiPlayerMultipleDevicesPlayStrategy::onEnter() {
    GameBoardDetail* detail = getGameBoardDetail();
    if (detail == nullptr) return;
    // Holds a reference to this strategy until the method returns, in case a call below lets go of
    // the last other one. The same line serves this purpose in the methods further down.
    RefPtr<MultiPlayerMultipleDevicesPlayStrategy> self(this);
    // Draws only when no number is set yet (below 1), so one already in the detail is kept.
    if (detail->getOurRandom() < 1) detail->setOurRandom(drawRandomNumber());
    // A board that replaces a refreshed one knows the peer's number already.
    if (detail->getOtherRandom() != 0) {
        setGameState(kGameStateWaitingForPeerRefresh);
        // Can be sent before the search below, because a board that leaves for a refresh does not
        // clean up the transport.
        sendRefreshingStatus(kMessageWaitingForRefresh);
    } else {
        setGameState(kGameStateInitial);
    }
    if (GameController* board = getController()) {
        board->setupBackground();
        board->addControlsLayer();
    }
    // Minimum and maximum are both 2: the match is for exactly two players. This strategy becomes
    // the delegate until cleanUpMultiPlayerHelper clears it.
    if (MultiplayerHelper* helper = transport()) helper->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2, this);
}

void MultiPlayerMultipleDevicesPlayStrategy::onBeforeExit() {
    RefPtr<MultiPlayerMultipleDevicesPlayStrategy> self(this);
    BasePlayStrategy::onBeforeExit();
    GameBoardDetail* detail = getGameBoardDetail();
    // A board replaced by a refreshed one keeps the match for its successor.
    if (detail == nullptr || !detail->getRefreshBoard()) cleanUpMultiPlayerHelper();
}

// True only on player 1's device and once the other student's id is known. Player 2 takes its
// cells from the begin message instead.
bool MultiPlayerMultipleDevicesPlayStrategy::shouldAddCandiesViaInitialize() {
    GameBoardDetail* detail = getGameBoardDetail();
    return detail != nullptr && detail->getIsPlayer1() && getOtherStudentId() != nullptr;
}

void MultiPlayerMultipleDevicesPlayStrategy::cleanUpMultiPlayerHelper() {
    if (transportCleaned_) return;
    // Set before the helper is called, so a call that comes back here during the cleanup returns
    // at once, as do the later ones from quitting, leaving or showing the result.
    transportCleaned_ = true;
    if (MultiplayerHelper* helper = transport()) {
        // The delegate goes first, so the helper no longer holds this strategy when it cleans up.
        helper->clearDelegate();
        helper->cleanup();
    }
}

void MultiPlayerMultipleDevicesPlayStrategy::onActualQuit() { cleanUpMultiPlayerHelper(); }

void MultiPlayerMultipleDevicesPlayStrategy::onRestartClicked() {
    TessavonUtil::getSharedInstance()->playBleep();
    // The old match is given up before the next scene is made, which will look for a match of its
    // own.
    cleanUpMultiPlayerHelper();
    SceneDirector* director = SceneDirector::getInstance();
    // The delay below needs a running director to elapse.
    director->resume();
    Scene* running = director->getRunningScene();
    if (running == nullptr) return;
    // The action holds the board's node and not this strategy, so the node outlives the delay even
    // if the strategy does not. Without a node the cast gives null and only the scene is replaced.
    RefPtr<SceneNode> board(getController() != nullptr ? getController()->getNode() : nullptr);
    running->runAction(SequenceStep::create({DelayStep::create(kRestartDelay), CallStep::create([board] {
                                                 if (auto* layer = dynamic_cast<TessavonLayerBase*>(board.get())) {
                                                     layer->removeGameLayer();
                                                 }
                                                 // In place of this board's scene, also when it is
                                                 // alone in the stack.
                                                 if (Scene* next = StoryController::getSharedInstance()
                                                                       ->nextSceneMultiplayerMultipleDevicesNearby()) {
                                                     SceneDirector::getInstance()->replaceScene(next);
                                                 }
                                             })}));
}

// ---- the handshake

void MultiPlayerMultipleDevicesPlayStrategy::matchStarted() {
    CLSLOG("Matching started");
    RefPtr<MultiPlayerMultipleDevicesPlayStrategy> self(this);
    // The peer's number can arrive before the transport reports the start. It is then already
    // stored, and the state goes from 0 straight to ready.
    if (getNumberReceived()) {
        setGameState(kGameStateReady);
    } else if (getGameState() < kGameStateMatchStarted) {
        setGameState(kGameStateMatchStarted);
    }
    GameBoardDetail* detail = getGameBoardDetail();
    CLSLOG("Sending Randomesdddd");
    CLSLOG("Sending Randome number: %d, Game State: %d", detail != nullptr ? detail->getOurRandom() : 0,
           static_cast<int>(getGameState()));
    // Sent in both cases: even if the peer's number is here, the peer still needs ours to decide
    // the roles.
    sendRandomNumber();
    tryStartGame();
}

void MultiPlayerMultipleDevicesPlayStrategy::handleReceiveRandomNumber(const MessageRandomNumber& message) {
    GameBoardDetail* detail = getGameBoardDetail();
    if (detail == nullptr) return;
    CLSLOG("Received random number: %d, ours %d", message.randomNumber, detail->getOurRandom());
    // Equal numbers decide nothing. With 40 on both sides each device that sees the tie draws
    // again and sends the new number, and the roles wait for the next message.
    if (message.randomNumber == detail->getOurRandom()) {
        CLSLOG("TIE!");
        detail->setOurRandom(drawRandomNumber());
        sendRandomNumber();
        return;
    }
    // Both devices make the same comparison from opposite ends: with 70 here and 55 there, this
    // side gets true and the peer, testing 55 > 70, gets false.
    detail->setIsPlayer1(detail->getOurRandom() > message.randomNumber);
    // A value other than 0 is also what onEnter takes as the sign of a board that replaces a
    // refreshed one.
    detail->setOtherRandom(message.randomNumber);
    detail->setRows(agreedRows(detail->getRows(), message.maxRows));
    CLSLOG("We are player 1: %d, Current State: %d", detail->getIsPlayer1() ? 1 : 0, static_cast<int>(getGameState()));
    setNumberReceived(true);
    // Before the transport's start the state stays as it is, and matchStarted raises it later. A
    // board in state 2 is not moved here either; it waits for the peer's waiting message.
    if (getGameState() == kGameStateMatchStarted) setGameState(kGameStateReady);
    tryStartGame();
}

void MultiPlayerMultipleDevicesPlayStrategy::handleGameBegin(const MessageGameBegin& message) {
    GameController* board = getController();
    GameBoardDetail* detail = getGameBoardDetail();
    // acceptGameBegin is asked last, so it is only consulted when there is a board to build.
    if (board == nullptr || detail == nullptr || !acceptGameBegin()) return;
    RefPtr<MultiPlayerMultipleDevicesPlayStrategy> self(this);
    MessageGameBegin begin = message;
    // Works on a copy, as the message is const. The peer's time is held between 0 and
    // matchLength(): -5 becomes 0, and a value above the match length becomes the match length.
    begin.timeout = std::max(0, std::min(begin.timeout, matchLength()));
    board->addCharactersAndBeginGame(false);
    board->initializeGameWithData(begin);
    // The controller is fetched again, since building the board may have changed or removed it.
    if (GameController* built = getController()) built->prepareToRevealBoard();
    setGameState(kGameStateBoardBuilt);
}

// Player 2's side of the start: it reports its finished board and opens its own start after
// kStartTipDelay. The report goes out even when there is no parent node to run the delay on.
void MultiPlayerMultipleDevicesPlayStrategy::onAfterInitFromData() {
    CLSLOG("Sending onAfterInitFromData");
    sendData(GameStructUtil::toJSON(MessageAfterInitFromData()));
    GameController* board = getController();
    SceneNode* parent = board != nullptr ? board->getParent() : nullptr;
    if (parent == nullptr) return;
    RefPtr<MultiPlayerMultipleDevicesPlayStrategy> self(this);
    // The captured reference keeps the strategy alive until the delayed call has run.
    parent->runAction(SequenceStep::create(
        {DelayStep::create(kStartTipDelay), CallStep::create([self] { self->onBeforeActualStart(); })}));
}

// Player 1's side: the peer's report starts the same step here, without a delay.
void MultiPlayerMultipleDevicesPlayStrategy::handleAfterInitFromData() { onBeforeActualStart(); }

void MultiPlayerMultipleDevicesPlayStrategy::onBeforeActualStart() {
    if (GameController* board = getController()) board->onBeforeActualStart();
}

// ---- refreshing

void MultiPlayerMultipleDevicesPlayStrategy::sendRefreshingStatus(MessageType type) {
    MessageRefreshing refreshing;
    // One record serves both codes, 13 and 14, so the caller's choice replaces the default.
    refreshing.messageType = type;
    sendData(GameStructUtil::toJSON(refreshing));
}

// Answers false, and changes nothing, when the match is over, the board or detail is missing, or
// fewer than kSecondsToRefresh are left on the count.
bool MultiPlayerMultipleDevicesPlayStrategy::refreshBoard() {
    GameBoardDetail* detail = getGameBoardDetail();
    GameController* board = getController();
    if (matchOver_ || detail == nullptr || board == nullptr || detail->getCountTime() < kSecondsToRefresh) return false;
    // Changed first, so that messages arriving from here on are dropped by receiveMessage, except
    // for the peer's meals and its waiting message.
    setGameState(kGameStateRefreshing);
    CLSLOG("Sending Refreshing message!!!!!");
    sendRefreshingStatus(kMessageRefreshing);
    board->refreshBoard();
    return true;
}

void MultiPlayerMultipleDevicesPlayStrategy::handleRefreshing() {
    // Only a board in play follows the peer into a refresh. One that has begun its own does not
    // get this far, since receiveMessage drops the message in that state.
    if (getGameState() != kGameStateActive) return;
    CLSLOG("Game still active we are behind setting refresh!!!, gameState: %d, otherGameState: %d",
           static_cast<int>(getGameState()), getPeerState());
    setGameState(kGameStateRefreshing);
    if (GameController* board = getController()) board->endGameIfRequired();
}

void MultiPlayerMultipleDevicesPlayStrategy::handleWaitingForRefresh() {
    CLSLOG("Did Receive WAITING REFRESHING, gameState: %d, otherGameState: %d", static_cast<int>(getGameState()),
           getPeerState());
    if (getGameState() == kGameStateRefreshing) {
        // The peer's new board waits for this one: a game still in play here
        // (a candy the peer's board no longer has) ends now and refreshes.
        GameController* board = getController();
        // Both tests keep the end from running twice, or on a game that has not begun.
        if (board != nullptr && board->isGameStarted() && !board->isGameOver()) {
            CLSLOG("The peer's board is refreshed: this game ends now");
            RefPtr<MultiPlayerMultipleDevicesPlayStrategy> self(this);
            // The qualified name calls the base class's version directly, past any override.
            BasePlayStrategy::gameOver(kEndReasonAllAnswersEaten);
        }
        return;
    }
    // A repeated waiting message finds the state already moved on and is ignored, which also keeps
    // the two boards from answering each other without end.
    if (getGameState() != kGameStateWaitingForPeerRefresh) return;
    CLSLOG("We are in luck now!!!!, gameState: %d, otherGameState: %d", static_cast<int>(getGameState()),
           getPeerState());
    setGameState(kGameStateReady);
    tryStartGame();
    GameBoardDetail* detail = getGameBoardDetail();
    // Player 2 answers because its first waiting message may have reached player 1's old board,
    // which was still refreshing. The answer then finds player 1's new board in state 2 and makes
    // it ready too.
    if (detail != nullptr && !detail->getIsPlayer1()) sendRefreshingStatus(kMessageWaitingForRefresh);
}

// ---- the end

void MultiPlayerMultipleDevicesPlayStrategy::onResultShown() {
    BasePlayStrategy::onResultShown();
    GameController* board = getController();
    SceneNode* parent = board != nullptr ? board->getParent() : nullptr;
    // With no parent there is nothing to run the delay on, so the cleanup happens now. Otherwise
    // the transport stays up for kCleanUpDelay after the result appears.
    if (parent == nullptr) {
        cleanUpMultiPlayerHelper();
        return;
    }
    RefPtr<MultiPlayerMultipleDevicesPlayStrategy> self(this);
    parent->runAction(SequenceStep::create(
        {DelayStep::create(kCleanUpDelay), CallStep::create([self] { self->cleanUpMultiPlayerHelper(); })}));
}

void MultiPlayerMultipleDevicesPlayStrategy::endScene(EndReason reason) {
    GameBoardDetail* detail = getGameBoardDetail();
    if (GameController* board = getController()) {
        board->stopTouchesAndCounter();
        board->stopBackgroundMusic();
    }
    if (detail == nullptr) return;
    // The message says whether player 1 won, so each side must translate its own counts into that.
    const bool player1 = detail->getIsPlayer1();
    const int ours = detail->getCandiesEaten();
    const int theirs = detail->getCandiesEatenByOpponent();
    // A plain win or loss is reported by player 1 alone. After a lost connection either side
    // reports.
    if (player1 && reason == kEndReasonWin) sendGameOver(true);
    if (player1 && reason == kEndReasonLose) sendGameOver(false);
    if (player1 && reason == kEndReasonDisconnected) sendGameOver(ours > theirs);
    // Seen from player 2, player 1 won if ours is smaller: 4 here against 6 there sends true.
    // Equal counts send false from either side.
    if (!player1 && reason == kEndReasonDisconnected) sendGameOver(ours < theirs);
}

void MultiPlayerMultipleDevicesPlayStrategy::matchEnded() {
    CLSLOG("Matching ended");
    RefPtr<MultiPlayerMultipleDevicesPlayStrategy> self(this);
    // Set first, because refreshBoard refuses from then on: there is no peer left to refresh with.
    matchOver_ = true;
    cleanUpMultiPlayerHelper();
    endScene(kEndReasonDisconnected);
    GameController* board = getController();
    if (board == nullptr) return;
    if (board->isGameStarted() && !board->isGameOver()) {
        // The game in play ends as any other: its play is written and the
        // result shows 2 s later.
        BasePlayStrategy::gameOver(kEndReasonDisconnected);
        return;
    }
    // An ended game shows its own result (and counts its win) once; a board
    // that never started shows it from the counts as they stand.
    if (board->isGameOver()) return;
    // The wait runs on the strategy itself, and the controller is looked up again afterwards
    // because the board may have gone in the meantime.
    runAction(SequenceStep::create({DelayStep::create(kResultDelay), CallStep::create([self] {
                                        if (self->getController() == nullptr) return;
                                        self->getController()->hideHud();
                                        self->actualShowResultOnOpponentDisconnected();
                                    })}));
}

void MultiPlayerMultipleDevicesPlayStrategy::actualShowResultOnOpponentDisconnected() {
    BasePlayStrategy::actualShowResult();
}

void MultiPlayerMultipleDevicesPlayStrategy::matchFailed() {
    CLSLOG("Matching failed");
    // Calls the helper directly and leaves transportCleaned_ unset, so the cleanup on leaving
    // still runs and clears the delegate.
    if (MultiplayerHelper* helper = transport()) helper->cleanup();
    NativeAlert::showWithCallback(NSLocalizedString2("Failed to locate a match, try again later")->text(),
                                  NSLocalizedString2("Could not find match")->text(), NSLocalizedString2("OK")->text(),
                                  "", "", kMatchFailedAlertId, [](int, NativeAlert::ButtonType) {
                                      // The callback captures nothing, so it does not depend on
                                      // this strategy still existing when the alert is answered.
                                      SceneDirector* director = SceneDirector::getInstance();
                                      // Pops only when another scene lies below, so the stack is
                                      // not emptied.
                                      if (director->getSceneCount() >= 2) director->popScene();
                                      TessavonUtil::getSharedInstance()->redirectToSourceAppIfExist();
                                  });
}

// ---- sending and receiving

void MultiPlayerMultipleDevicesPlayStrategy::sendData(const std::string& text) {
    // The nearby transport sends for whoever holds the match; the sender only
    // tells a transport that links two strategies of one process which end.
    if (MultiplayerHelper* helper = transport()) helper->sendDataToAllPlayersWithDelegate(text, this);
}

void MultiPlayerMultipleDevicesPlayStrategy::receiveMessage(int code, const PeerMessageDocument::Node& message) {
    // A board that waits for its end to refresh still takes the peer's meals
    // (the last one may end it) and hears that the peer's new board waits.
    const bool heardWhileRefreshing = code == kMessageConsumeCandy || code == kMessageWaitingForRefresh;
    // The gate for the whole switch: during a refresh just codes 4 and 13 pass, and a move or a
    // new random number is dropped.
    if (getGameState() == kGameStateRefreshing && !heardWhileRefreshing) {
        CLSLOG("GOT MESSAGES WHILE THE REFRESH IS ON! IGfalseRING Message Type: %d", code);
        return;
    }
    // Both states are read before a handler runs, so the log lines show them as they were when the
    // message arrived.
    const int state = static_cast<int>(getGameState());
    const int peer = getPeerState();
    switch (code) {
        case kMessageRandomNumber:
            CLSLOG("Did Receive Randome Number, gameState: %d, otherGameState: %d", state, peer);
            // decode gives an empty result for a message it cannot turn into the record, and the
            // handler is then skipped. The cases below that need fields work the same way.
            if (auto record = decode(message, &GameStructUtil::fromJSONToMessageRandomNumber)) {
                handleReceiveRandomNumber(*record);
            }
            break;
        case kMessageGameBegin:
            CLSLOG("Did Receive game begin, gameState: %d, otherGameState: %d", state, peer);
            if (auto record = decode(message, &GameStructUtil::fromJSONToMessageGameBegin)) handleGameBegin(*record);
            break;
        case kMessageAfterInitFromData:
            CLSLOG("Did Receive after init from data, gameState: %d, otherdGameState: %d", state, peer);
            // The record carries nothing but its type, yet it must still decode before the start
            // goes on.
            if (decode(message, &GameStructUtil::fromJSONToMessageAfterInitFromData)) handleAfterInitFromData();
            break;
        case kMessageMove:
            CLSLOG("Did Receive move, gameState: %d, otherGameState: %d", state, peer);
            if (auto record = decode(message, &GameStructUtil::fromJSONToMessageMove)) handleMove(*record);
            break;
        case kMessageConsumeCandy:
            CLSLOG("Did Receive consume candy, gameState: %d, otherGameState: %d", state, peer);
            if (auto record = decode(message, &GameStructUtil::fromJSONToMessageConsumeCandy)) {
                handleConsumeCandy(*record);
            }
            break;
        case kMessageDismissPopup:
            CLSLOG("Did Receive dismiss popup, gameState: %d, otherGameState: %d", state, peer);
            // The code alone says everything here, so the message is not decoded; the same holds
            // for codes 6, 13 and 14.
            handleDismissPopup();
            break;
        case kMessageActive:
            CLSLOG("Did Receive active, gameState: %d, otherGameState: %d", state, peer);
            handleActive();
            break;
        case kMessageGameOver:
            CLSLOG("Did Receive game over, gameState: %d, otherGameState: %d", state, peer);
            if (auto record = decode(message, &GameStructUtil::fromJSONToMessageGameOver)) handleGameOver(*record);
            break;
        case kMessageCandyCounts:
            CLSLOG("Did Receive candy counts, gameState: %d, otherGameState: %d", state, peer);
            if (auto record = decode(message, &GameStructUtil::fromJSONToMessageCandyCounts)) {
                handleCandyCounts(*record);
            }
            break;
        case kMessageWaitingForRefresh:
            handleWaitingForRefresh();
            break;
        case kMessageRefreshing:
            CLSLOG("Did Receive REFRESHING, gameState: %d, otherGameState: %d", state, peer);
            handleRefreshing();
            break;
        // Codes without a case, such as 7 to 10, are ignored without a log line.
        default:
            break;
    }
}
