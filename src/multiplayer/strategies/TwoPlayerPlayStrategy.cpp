/*
 * Holds what two-player boards share: the random world, the two heroes, the start handshake, the
 * replay of the peer's play and the message senders. Player 1 builds the board in tryStartGame and
 * onInitGame and sends it; once both sides have closed their tip, player 1 declares the game
 * active. From then on moves, meals and counts go both ways through sendData. Incoming text is
 * parsed in didReceiveDataFromPlayer and handed to the subclass's receiveMessage, which picks the
 * handler. gameState_ and peerState_ order the start, and the GameBoardDetail holds the counts and
 * the clock.
 */
#include "multiplayer/strategies/TwoPlayerPlayStrategy.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "app/CLSLOG.h"
#include "app/RefVec2.h"
#include "app/TessavonJson.h"
#include "app/TessavonRandom.h"
#include "board/GameBoardDetail.h"
#include "board/GameController.h"
#include "board/SceneStrategy.h"
#include "board/SceneStrategyResolver.h"
#include "board/grid/LandGrid.h"
#include "board/records/LayerDetail.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventContext.h"
#include "characters/events/EventHandlerCollection.h"
#include "characters/heroes/Doze.h"
#include "characters/heroes/Zodoz.h"
#include "characters/powers/candy/CollectCandyEventHandler.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"
#include "multiplayer/transports/MultiplayerHelper.h"
#include "multiplayer/transports/MultiplayerHelperProvider.h"

namespace {

// worldIndex_ points into this list, and the first entry is also the fallback of worldAtIndex(). A
// new world needs a branch in lightLayersOf() too, or its boards get no lights.
const char* const kWorlds[TwoPlayerPlayStrategy::kWorldCount] = {"monster", "magic", "fire", "light"};

// The layer files whose lights a board of each world shows ("Vidavir1" twice
// on purpose: it is picked two times in five).
const std::vector<const char*>& lightLayersOf(const std::string& world) {
    // Static, because the function returns references that must stay valid after it ends. An
    // unknown world gets the empty list, which getLights() turns into no lights.
    static const std::vector<const char*> monster = {"Rivuzidi1", "Dozorevu1", "TikTok1", "Vidavir1", "Vidavir1"};
    static const std::vector<const char*> magic = {"Rodaruv1", "Hypno1", "Darkagon1", "DarkFly1", "Platos1"};
    static const std::vector<const char*> fire = {"Razurozad1", "Pyromancer1", "PartyFig1", "Snagon1"};
    static const std::vector<const char*> light = {"DarkBlob1", "DJBooth1", "Gecko1", "FireFly1"};
    static const std::vector<const char*> none;
    if (world == "monster") return monster;
    if (world == "magic") return magic;
    if (world == "fire") return fire;
    if (world == "light") return light;
    return none;
}

// A value of 12 in the range 0 to 10 becomes 10, and -3 becomes 0. Should high lie below low, low
// wins.
int clampTo(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

// Gives back the references that assignRetained took for the three kept objects.
TwoPlayerPlayStrategy::~TwoPlayerPlayStrategy() {
    if (sceneStrategy_ != nullptr) sceneStrategy_->release();
    if (worlds_ != nullptr) worlds_->release();
    if (lightLayers_ != nullptr) lightLayers_->release();
}

void TwoPlayerPlayStrategy::logMalformed(const std::string& problem) {
    CLSLOG("Dropped a malformed peer message: %s", problem.c_str());
}

bool TwoPlayerPlayStrategy::initWithGameBoardDetail(GameBoardDetail* detail) {
    BasePlayStrategy::initWithGameBoardDetail(detail);
    // Drawn once per strategy, so the scene and the lights, both of which ask worldAtIndex(), show
    // the same world.
    worldIndex_ = TessavonRandom::getSharedInstance()->randomBetweenAnd(0, kWorldCount - 1);
    RefArray* worlds = RefArray::create();
    RefDictionary* layers = RefDictionary::create();
    for (const char* world : kWorlds) {
        worlds->append(BoxedString::create(world));
        RefArray* names = RefArray::create();
        for (const char* name : lightLayersOf(world)) names->append(BoxedString::create(name));
        // Keyed by the world's name, which is how getLights() looks the list up.
        layers->set(world, names);
    }
    assignRetained(worlds_, worlds);
    assignRetained(lightLayers_, layers);
    return true;
}

ActionStep* TwoPlayerPlayStrategy::runAction(ActionStep* action) {
    GameController* board = getController();
    return board != nullptr && action != nullptr ? board->runAction(action) : nullptr;
}

// ---- the board's world

GameMode TwoPlayerPlayStrategy::sceneStrategyMode() {
    GameBoardDetail* detail = getGameBoardDetail();
    return detail != nullptr ? detail->getMode() : kGameModeNearbyDevices;
}

BoxedString* TwoPlayerPlayStrategy::worldAtIndex() {
    auto* world = worlds_ != nullptr ? worlds_->atAs<BoxedString>(static_cast<std::size_t>(worldIndex_)) : nullptr;
    return world != nullptr ? world : BoxedString::create(kWorlds[0]);
}

// Resolved at the first call and then kept until forgetSceneStrategy(). When the resolver finds
// nothing, null is returned and the next call tries again.
SceneStrategy* TwoPlayerPlayStrategy::getCurrentSceneStrategy() {
    if (sceneStrategy_ == nullptr) {
        SceneStrategy* made =
            SceneStrategyResolver::getSharedInstance()->findStrategyForModeForStudent(sceneStrategyMode(), getStudentId());
        if (made != nullptr) {
            // The world is set before the strategy is kept, so later callers do not meet one
            // without a world.
            made->setWorld(worldAtIndex());
            // Kept as a RefCounted for its reference count; the cast at the end of the method
            // turns it back into a SceneStrategy.
            assignRetained(sceneStrategy_, dynamic_cast<RefCounted*>(made));
        }
    }
    return dynamic_cast<SceneStrategy*>(sceneStrategy_);
}

SceneStrategy* TwoPlayerPlayStrategy::getSceneStrategyForName(BoxedString* /*act*/) { return getCurrentSceneStrategy(); }

void TwoPlayerPlayStrategy::forgetSceneStrategy() { assignRetained(sceneStrategy_, static_cast<RefCounted*>(nullptr)); }

// Serves as the upper limit for times the peer sends. Without a scene strategy it is 0, which cuts
// such times down to 0.
int TwoPlayerPlayStrategy::matchLength() {
    SceneStrategy* sceneStrategy = getCurrentSceneStrategy();
    return sceneStrategy != nullptr ? sceneStrategy->getTimeInSeconds() : 0;
}

RefArray* TwoPlayerPlayStrategy::getLights() {
    auto* names = lightLayers_ != nullptr ? dynamic_cast<RefArray*>(lightLayers_->get(worldAtIndex()->text())) : nullptr;
    // Returns before the draw, whose upper bound would be -1 for an empty list.
    if (names == nullptr || names->empty()) return RefArray::create();
    // Drawn anew at each call, so two calls may give the lights of different layers. With five
    // names the pick runs from 0 to 4.
    const int pick = TessavonRandom::getSharedInstance()->randomBetweenAnd(0, static_cast<int>(names->count()) - 1);
    LayerDetail* layer = TessavonJson::getSharedInstance()->buildLayerDetailFor(names->atAs<BoxedString>(static_cast<std::size_t>(pick)));
    RefArray* lights = layer != nullptr ? layer->getLights() : nullptr;
    return lights != nullptr ? lights : RefArray::create();
}

// ---- counters and the result

BoxedString* TwoPlayerPlayStrategy::getCandyCounterImageFor(bool player1) {
    // The colour belongs to the player and not to the device, so both screens show player 1 in
    // blue and player 2 in yellow.
    return BoxedString::create(player1 ? "counter-candy-blue" : "counter-candy-yellow");
}

BoxedString* TwoPlayerPlayStrategy::getCandyCounterImage() {
    GameBoardDetail* detail = getGameBoardDetail();
    return getCandyCounterImageFor(detail != nullptr && detail->getIsPlayer1());
}

BoxedString* TwoPlayerPlayStrategy::getOpponentCandyCounterImage() {
    GameBoardDetail* detail = getGameBoardDetail();
    // The exact opposite of our own choice, also without a detail: then we count as player 2 and
    // the opponent gets blue.
    return getCandyCounterImageFor(!(detail != nullptr && detail->getIsPlayer1()));
}

int TwoPlayerPlayStrategy::getExistingCandiesCount() {
    GameBoardDetail* detail = getGameBoardDetail();
    return detail != nullptr ? detail->getCandiesEaten() : 0;
}

int TwoPlayerPlayStrategy::getTotalCandiesWithPlayerIncludingCurrentRound() { return getExistingCandiesCount(); }

BoxedString* TwoPlayerPlayStrategy::getResultScreenName() { return BoxedString::create("MultiPlayerResultLayer"); }

BoxedString* TwoPlayerPlayStrategy::getQuitMessage() { return BoxedString::create("Do you really want to quit?"); }

void TwoPlayerPlayStrategy::actualShowResult() {
    RefPtr<TwoPlayerPlayStrategy> self(this);
    // Sent before the result is shown, so the peer gets our last count and can include it in its
    // own result.
    sendCandyCounts();
    BasePlayStrategy::actualShowResult();
}

// ---- characters

SkeletonCharacter* TwoPlayerPlayStrategy::makeHero(bool player1) {
    // Both branches are cast to the common base because a conditional expression needs one type.
    SkeletonCharacter* hero = player1 ? static_cast<SkeletonCharacter*>(Doze::create())
                                      : static_cast<SkeletonCharacter*>(Zodoz::create());
    if (hero == nullptr) return nullptr;
    hero->initCharacter();
    // Both walk cell to cell as heroes do, so the replayed walk keeps pace.
    hero->setIsHero(true);
    hero->adjustScaleFor(kHeroContext);
    return hero;
}

void TwoPlayerPlayStrategy::onAddPlayers(SceneStrategy* sceneStrategy) {
    // Clears the heroes of an earlier call, so that adding players again does not leave four on
    // the board.
    removePlayersFromBoard();
    addGoodCharacter(sceneStrategy);
    addBadCharacter(sceneStrategy);
}

void TwoPlayerPlayStrategy::addGoodCharacter(SceneStrategy* /*sceneStrategy*/) {
    GameBoardDetail* detail = getGameBoardDetail();
    const bool player1 = detail != nullptr && detail->getIsPlayer1();
    if (SkeletonCharacter* hero = makeHero(player1)) placeHero(hero, true, player1);
}

void TwoPlayerPlayStrategy::addBadCharacter(SceneStrategy* /*sceneStrategy*/) {
    GameBoardDetail* detail = getGameBoardDetail();
    // The opposite of the test in addGoodCharacter(), so the board gets one Doze and one Zodoz
    // even when there is no detail.
    const bool player1 = !(detail != nullptr && detail->getIsPlayer1());
    if (SkeletonCharacter* opponent = makeHero(player1)) placeHero(opponent, false, player1);
}

void TwoPlayerPlayStrategy::placeHero(SkeletonCharacter* hero, bool local, bool player1) {
    GameController* board = getController();
    GameBoardDetail* detail = getGameBoardDetail();
    LandGrid* land = board != nullptr ? board->getLand() : nullptr;
    if (land != nullptr && detail != nullptr) {
        // Player 1 at the top-left cell, player 2 at the opposite corner facing back.
        const PointF cell = player1 ? PointF(0.0f, 0.0f)
                                    : PointF(static_cast<float>(detail->getCols() - 1),
                                             static_cast<float>(detail->getRows() - 1));
        // On a board of 6 columns and 4 rows, player 1 starts at cell (0, 0) and player 2 at (5,
        // 3).
        hero->setPosition(land->grid2ContentPoint(cell.x, cell.y));
    }
    if (!player1) hero->setFlipX(true);
    // The opponent is only a replay of the peer's play, so it is muted, drawn with its own opacity
    // and kept from eating by itself.
    if (!local) {
        hero->setIsSoundEffectDisabled(true);
        hero->setOpacity(kOpponentOpacity);
        eatOnlyWhatThePeerReports(hero);
    }
    // Filed under the player's role, not under local or opponent, so a key means the same hero on
    // both sides.
    if (RefDictionary* characters = getCharacters()) characters->set(player1 ? "Doze" : "Zodoz", hero);
    addPlayerToGridAboveCandies(hero, false);
}

// Without this the replayed walk could eat candies on its way, besides the meals the peer reports
// through handleConsumeCandy().
void TwoPlayerPlayStrategy::eatOnlyWhatThePeerReports(SkeletonCharacter* figure) {
    EventHandlerCollection* powers = figure->getPowers();
    RefArray* handlers = powers != nullptr ? powers->getHandlers() : nullptr;
    if (handlers == nullptr) return;
    for (RefCounted* power : *handlers) {
        if (auto* eating = dynamic_cast<CollectCandyEventHandler*>(power)) eating->setEatsOnlyReportedCandies(true);
    }
}

// ---- play

void TwoPlayerPlayStrategy::onInitGame() {
    GameController* board = getController();
    GameBoardDetail* detail = getGameBoardDetail();
    // Only player 1 makes up a board; player 2 gets the same one from the begin message.
    if (board == nullptr || detail == nullptr || !detail->getIsPlayer1()) return;
    RefPtr<TwoPlayerPlayStrategy> self(this);
    const MessageGameBegin begin = board->initializeGame();
    board->prepareToRevealBoard();
    CLSLOG("Sending InitGame Message");
    // The board goes out before the counts, because the receiver limits counts by the candies on
    // its own board.
    sendData(beginMessageText(begin));
    sendCandyCounts();
}

// A separate step so that a subclass can wrap the conversion to text.
std::string TwoPlayerPlayStrategy::beginMessageText(const MessageGameBegin& message) {
    return GameStructUtil::toJSON(message);
}

void TwoPlayerPlayStrategy::moveGoodCharacterToY(int column, int row) {
    BasePlayStrategy::moveGoodCharacterToY(column, row);
    CLSLOG("Sending MOVE");
    sendMoveY(static_cast<float>(column), static_cast<float>(row));
}

void TwoPlayerPlayStrategy::onCollectCandyByAt(Character* character, const PointF& cell) {
    // Only meals of our own hero are reported. Otherwise a replayed meal of the opponent could go
    // back to the peer as ours.
    if (character == nullptr || character != getGoodCharacter()) return;
    RefPtr<TwoPlayerPlayStrategy> self(this);
    // The step runs later, so it holds the strategy and takes a copy of the cell, whose reference
    // may be gone by then. The meal goes out before the count, the order in which the peer clears
    // the candy and then raises our score.
    runAction(SequenceStep::create({DelayStep::create(kConsumeSendDelay), CallStep::create([self, cell] {
                                        CLSLOG("Sending Consume candy message");
                                        self->sendConsumeCandyMessage(cell);
                                        self->sendCandyCounts();
                                    })}));
}

void TwoPlayerPlayStrategy::onCountDown(int secondsLeft) {
    BasePlayStrategy::onCountDown(secondsLeft);
    // Repeating the counts at every tick lets the peer catch up if an earlier count did not
    // arrive.
    sendCandyCounts();
}

void TwoPlayerPlayStrategy::tryStartGame() {
    GameBoardDetail* detail = getGameBoardDetail();
    const bool player1 = detail != nullptr && detail->getIsPlayer1();
    CLSLOG("Try to start game isPlayer1: %d and game state: %d", player1 ? 1 : 0, static_cast<int>(gameState_));
    GameController* board = getController();
    // Called whenever something needed for the start may have arrived. Player 2 stops here, as
    // does player 1 until the state is ready.
    if (!player1 || gameState_ != kGameStateReady || board == nullptr) return;
    // Moved on before the board is built, so a call that comes in meanwhile fails the test above
    // and cannot build a second one.
    setGameState(kGameStateBoardBuilt);
    RefPtr<TwoPlayerPlayStrategy> self(this);
    board->addCharactersAndBeginGame(true);
    // The controller is asked for again, since beginning the game may have changed it.
    if (getController() != nullptr) getController()->updateCandiesEatenLabel();
}

void TwoPlayerPlayStrategy::onTipEventExecuted() {
    GameController* board = getController();
    if (gameState_ != kGameStateBoardBuilt || board == nullptr) return;
    board->stopTouchesAndWait();
    // The board waits and the state is set before the message goes out. The peer may answer with
    // the active message inside sendData; setting the state afterwards would overwrite the active
    // state and leave the board waiting.
    setGameState(kGameStateTipDismissed);
    CLSLOG("Sending Message DismissPopup Game State: %d", static_cast<int>(gameState_));
    sendData(GameStructUtil::toJSON(MessageDismissPopup()));
    sendActiveIfPossible();
}

// Called both when our tip closes and when the peer reports its own, so the later of the two
// starts the game. Setting the state to active makes further calls return, so the active message
// goes out once per start.
void TwoPlayerPlayStrategy::sendActiveIfPossible() {
    GameBoardDetail* detail = getGameBoardDetail();
    const bool player1 = detail != nullptr && detail->getIsPlayer1();
    CLSLOG("Sending Active if possible isPlayer1: %d gameState: %d, otherGameState: %d", player1 ? 1 : 0,
           static_cast<int>(gameState_), peerState_);
    if (!player1 || peerState_ != kGameStateTipDismissed || gameState_ != kGameStateTipDismissed) return;
    setGameState(kGameStateActive);
    CLSLOG("Sending Active ");
    sendData(GameStructUtil::toJSON(MessageActive()));
    if (GameController* board = getController()) board->startTouchesAndCancelWait();
}

void TwoPlayerPlayStrategy::handleDismissPopup() {
    // Remembered even if our own tip is still open; onTipEventExecuted() then finds it and can
    // start at once.
    peerState_ = kGameStateTipDismissed;
    sendActiveIfPossible();
}

void TwoPlayerPlayStrategy::handleActive() {
    setGameState(kGameStateActive);
    if (GameController* board = getController()) board->startTouchesAndCancelWait();
}

void TwoPlayerPlayStrategy::handleGameOver(const MessageGameOver& message) {
    CLSLOG("Received game over with player 1 won: %d", message.player1Won ? 1 : 0);
    // Reads the result from player 2's side: a win of player 1 is a loss here.
    endScene(message.player1Won ? kEndReasonLose : kEndReasonWin);
}

// Checks cells named by the peer before they are used. On 6 columns the valid ones are 0 to 5, and
// without a land no cell is valid.
bool TwoPlayerPlayStrategy::isCellOnBoard(int column, int row) {
    GameController* board = getController();
    LandGrid* land = board != nullptr ? board->getLand() : nullptr;
    return land != nullptr && column >= 0 && column < land->getCols() && row >= 0 && row < land->getRows();
}

void TwoPlayerPlayStrategy::handleMove(const MessageMove& message) {
    if (!isCellOnBoard(message.x, message.y)) {
        CLSLOG("Dropped a move to the cell %d %d, which is not on the board", message.x, message.y);
        return;
    }
    // Only the walk: a candy selected here is the learner's own choice, and
    // the figure eats only what the peer reports.
    movePlayerXY(getBadCharacter(), message.x, message.y);
}

void TwoPlayerPlayStrategy::handleConsumeCandy(const MessageConsumeCandy& message) {
    auto* opponent = dynamic_cast<SkeletonCharacter*>(getBadCharacter());
    GameController* board = getController();
    if (opponent == nullptr || board == nullptr) return;
    if (!isCellOnBoard(message.x, message.y)) {
        CLSLOG("Dropped a candy eaten at the cell %d %d, which is not on the board", message.x, message.y);
        return;
    }
    // The event may run far-reaching game code, so the strategy, the opponent and the detail are
    // held until the count has been checked.
    RefPtr<TwoPlayerPlayStrategy> self(this);
    RefPtr<SkeletonCharacter> kept(opponent);
    RefPtr<GameBoardDetail> detail(getGameBoardDetail());
    // The meal only clears the board: the peer's own count, sent after every
    // meal and every second, says how many it ate. Counted here as well, a
    // meal whose count came first would count twice.
    const int counted = detail ? detail->getCandiesEatenByOpponent() : 0;
    RefVec2* cell = RefVec2::create(PointF(static_cast<float>(message.x), static_cast<float>(message.y)));
    BaseEvent* event = BaseEvent::createEvent(kConsumeCandyAt, cell, opponent, nullptr, nullptr, kNoEvent);
    auto* hero = dynamic_cast<SkeletonCharacter*>(getGoodCharacter());
    BaseEventContext* context = BaseEventContext::createContext(board->getLand(), opponent, hero, board);
    opponent->performActionsOnEventWithContext(event, context);
    if (!detail || detail->getCandiesEatenByOpponent() == counted) return;
    // If the count stood at 4 and the meal made it 5, it goes back to 4 until the peer's count
    // message raises it. Had that message come first, 5 would have become 6 here and returns to 5.
    detail->setCandiesEatenByOpponent(counted);
    if (GameController* shown = getController()) shown->refreshOpponentScoreOnBoard();
}

void TwoPlayerPlayStrategy::handleCandyCounts(const MessageCandyCounts& message) {
    GameBoardDetail* detail = getGameBoardDetail();
    if (detail == nullptr) return;
    RefPtr<TwoPlayerPlayStrategy> self(this);
    const bool player1 = detail->getIsPlayer1();
    // No one eats more candies than were put on the board, and no clock runs
    // longer than the match.
    const int candies = std::max(0, detail->getTotalCorrectAnswers());
    // The message speaks of player 1 and player 2, so player 2 reads the fields the other way
    // round. On a board with 20 candies a count of 50 becomes 20.
    const int ours = clampTo(player1 ? message.player1CandyCount : message.player2CandyCount, 0, candies);
    const int theirs = clampTo(player1 ? message.player2CandyCount : message.player1CandyCount, 0, candies);
    const int seconds = std::min(message.timeRemaining, matchLength());
    // Each device counts what its own learner ate: ours stays ours (the
    // peer's view of it lags or, from an older peer, runs ahead), theirs is
    // the peer's own. The peer is told again only while it lags behind us.
    const bool inStep = detail->getCandiesEaten() <= ours && detail->getCandiesEatenByOpponent() <= theirs;
    // The larger value wins, so a count that arrives late cannot lower the score.
    detail->setCandiesEatenByOpponent(std::max(detail->getCandiesEatenByOpponent(), theirs));
    // A difference of one second is ignored as normal drift. From two on, the clock is only ever
    // moved up: 30 here and 33 there becomes 33, while 33 here and 30 there stays and the peer is
    // the one to adjust.
    if (std::abs(seconds - detail->getCountTime()) >= 2) detail->setCountTime(std::max(seconds, detail->getCountTime()));
    if (GameController* board = getController()) {
        board->refreshPlayerScoreOnBoard();
        board->refreshOpponentScoreOnBoard();
    } else {
        CLSLOG("I would have crashed if not for this null check!");
    }
    if (!inStep) {
        CLSLOG("Refreshing candy score for isPlayer1: %d", player1 ? 1 : 0);
        // As player 1 with 5 eaten, a message that gives us 4 is answered with our counts. The
        // peer then raises its view to 5 and, being in step, sends nothing back, which ends the
        // exchange.
        sendCandyCounts();
    }
}

// ---- senders

void TwoPlayerPlayStrategy::sendCandyCounts() {
    GameBoardDetail* detail = getGameBoardDetail();
    if (detail == nullptr) return;
    CLSLOG("Sending Candy counts");
    MessageCandyCounts counts;
    const bool player1 = detail->getIsPlayer1();
    // Turns our view into the message's: if player 2 has eaten 3 and its opponent 5, it sends 5
    // for player 1 and 3 for player 2.
    counts.player1CandyCount = player1 ? detail->getCandiesEaten() : detail->getCandiesEatenByOpponent();
    counts.player2CandyCount = player1 ? detail->getCandiesEatenByOpponent() : detail->getCandiesEaten();
    counts.timeRemaining = detail->getCountTime();
    sendData(GameStructUtil::toJSON(counts));
}

void TwoPlayerPlayStrategy::sendRandomNumber() {
    GameBoardDetail* detail = getGameBoardDetail();
    if (detail == nullptr) return;
    MessageRandomNumber number;
    number.randomNumber = detail->getOurRandom();
    // The row count travels with the random number, so each side can run agreedRows() before the
    // board is made.
    number.maxRows = detail->getRows();
    sendData(GameStructUtil::toJSON(number));
}

void TwoPlayerPlayStrategy::sendMoveY(float x, float y) {
    MessageMove move;
    // Cells are whole numbers carried as floats, so the cast loses nothing: 3.0 becomes 3.
    move.x = static_cast<int>(x);
    move.y = static_cast<int>(y);
    move.isRevediz = false;
    move.index = 1;
    sendData(GameStructUtil::toJSON(move));
}

void TwoPlayerPlayStrategy::sendConsumeCandyMessage(const PointF& cell) {
    MessageConsumeCandy eaten;
    eaten.x = static_cast<int>(cell.x);
    eaten.y = static_cast<int>(cell.y);
    sendData(GameStructUtil::toJSON(eaten));
}

void TwoPlayerPlayStrategy::sendGameOver(bool player1Won) {
    CLSLOG("Sending Game Over, isplayer1Won: %d", player1Won ? 1 : 0);
    MessageGameOver over;
    // Told from player 1's point of view whoever sends it, which is how handleGameOver() reads it.
    over.player1Won = player1Won;
    sendData(GameStructUtil::toJSON(over));
}

// ---- receiving

void TwoPlayerPlayStrategy::didReceiveDataFromPlayer(const std::string& text, BoxedString* /*playerId*/) {
    PeerMessageDocument message;
    std::string problem;
    int code = 0;
    // The type is read only from text that parsed, and whichever step fails leaves its reason in
    // problem for the log. Nothing of a dropped message reaches a handler.
    if (!message.parse(text, &problem) || !GameStructUtil::readMessageType(message.root(), code, &problem)) {
        logMalformed(problem);
        return;
    }
    // A handler may end the match and let go of this strategy, so it is held until the handler
    // returns. The parsed document is local, so handlers must not keep its nodes.
    RefPtr<TwoPlayerPlayStrategy> self(this);
    receiveMessage(code, message.root());
}

// ---- helpers

bool TwoPlayerPlayStrategy::acceptGameBegin() {
    GameBoardDetail* detail = getGameBoardDetail();
    // Drawn numbers start at 1, so 0 means the peer's number has not come. Player 1 refuses
    // because it makes the board itself, and beginAccepted_ keeps a repeated begin from rebuilding
    // a board in play.
    if (detail == nullptr || detail->getIsPlayer1() || detail->getOtherRandom() == 0 || beginAccepted_) {
        CLSLOG("Dropped a game begin: this board is player 1, does not know its peer yet or has its board already");
        return false;
    }
    beginAccepted_ = true;
    return true;
}

// Asks the provider at each call and keeps no pointer. The result may be null, which callers
// check.
MultiplayerHelper* TwoPlayerPlayStrategy::transport() {
    GameBoardDetail* detail = getGameBoardDetail();
    const GameMode mode = detail != nullptr ? detail->getMode() : kGameModeNearbyDevices;
    return MultiplayerHelperProvider::sharedInstance()->multiplayerHelperForDelegate(mode, this);
}

int TwoPlayerPlayStrategy::drawRandomNumber() {
    // Starts at 1 to leave 0 free as the sign for a number not yet known.
    return TessavonRandom::getSharedInstance()->randomBetweenAnd(1, kLargestRandomNumber);
}

// With 5 rows here and 4 there, this side goes down to 4 while the peer, seeing 5 against its 4,
// keeps 4. This relies on the smaller of two different boards having 4 rows.
int TwoPlayerPlayStrategy::agreedRows(int ourRows, int peerRows) { return peerRows < ourRows ? 4 : ourRows; }
