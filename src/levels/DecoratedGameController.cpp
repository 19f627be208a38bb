/*
 * Stands between a level's characters, candies and strategy on one side and the level with its
 * boards on the other, passing each call to whichever of them does the work. initWithGameScene
 * stores the level, and the board is then looked up through it again on each call, so calls follow
 * the level from one board to the next. Eaten candies go to the board first, then to the answer
 * count, and last out as level events. When a game ends, onBeforeGameOver decides between moving
 * on and ending the level. After onExit the level is gone and forwarded calls return their
 * fallbacks.
 */
#include "levels/DecoratedGameController.h"

#include "app/TessavonRandom.h"
#include "app/TessavonUtil.h"
#include "board/GameLevelLayer.h"
#include "board/controls/ControlsLayer.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/PlayerConsumablePair.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/TextLabel.h"
#include "levels/GameScene.h"
#include "multiplayer/MessageGameBegin.h"

namespace {
// Bounds for the draw in initWithGameScene. The lower one must stay above 0, because an interval
// of 0 switches encouragement off.
constexpr int kLowestEncouragementInterval = 5;
constexpr int kHighestEncouragementInterval = 10;
}  // namespace

bool DecoratedGameController::autoRewindIfRequired(TessavonEvent* event, EventContext* context) {
    // The context's scene is cast to this class, so a context from any other kind of controller
    // yields null and the method returns false.
    auto* controller = context != nullptr ? dynamic_cast<DecoratedGameController*>(context->getScene()) : nullptr;
    GameScene* level = controller != nullptr ? controller->getGameScene() : nullptr;
    if (level == nullptr || !level->getIsCannotProceedFurtherApplied()) return false;
    // A missing event, or a target that is not a SkeletonCharacter, skips only this reset; the
    // level still rewinds and the answer is still true.
    if (auto* target = dynamic_cast<SkeletonCharacter*>(event != nullptr ? event->getTarget() : nullptr)) {
        // The target is freed from its victim state and reset before onRewind, so the level
        // rewinds with the character already restored.
        target->setIsVictimOfOpponentsPower(false);
        target->resetCharacter();
    }
    level->onRewind();
    return true;
}

DecoratedGameController::~DecoratedGameController() {
    // Gives up the reference taken in setName. The level is not released, since this class holds
    // no reference to it.
    if (name_ != nullptr) name_->release();
}

// Since the destructor releases name_, a new name has to be retained as it replaces the old one; a
// plain assignment would break that balance.
void DecoratedGameController::setName(BoxedString* name) { assignRetained(name_, name); }

bool DecoratedGameController::initWithGameScene(GameScene* scene) {
    // The interval is drawn once here and then stays fixed unless setEncouragementInterval changes
    // it. A draw of 7 plays encouragement at the 7th, 14th and 21st correct answers.
    encouragementInterval_ = TessavonRandom::getSharedInstance()->randomBetweenAnd(kLowestEncouragementInterval,
                                                                                  kHighestEncouragementInterval);
    gameScene_ = scene;
    return true;
}

// Clears only the pointer, which could otherwise outlive the level. The answer count, interval and
// name stay as they are.
void DecoratedGameController::onExit() { gameScene_ = nullptr; }

// The result should not be kept across calls that may end a game, since the level can answer with
// a different board afterwards.
GameController* DecoratedGameController::getRealGameController() {
    return gameScene_ != nullptr ? gameScene_->getRealGameController() : nullptr;
}

// Null when there is no board in play, and also when that board is not a GameLevelLayer, so
// callers must check it.
GameLevelLayer* DecoratedGameController::boardLayer() { return dynamic_cast<GameLevelLayer*>(getRealGameController()); }

// The hero is recognised by pointer identity with the strategy's good character. The null test on
// character matters: without it, a null character would match a strategy that has no good
// character.
bool DecoratedGameController::isHero(Character* character) {
    BasePlayStrategy* strategy = gameScene_ != nullptr ? gameScene_->getPlayStrategy() : nullptr;
    return character != nullptr && strategy != nullptr && strategy->getGoodCharacter() == character;
}

// Candies eaten by anyone but the hero raise no event, although the board has already been told
// about them. The pair carries the eater and the candy to the listeners.
void DecoratedGameController::raiseForEaten(GameEventType event, Character* character, BaseConsumable* candy) {
    if (gameScene_ == nullptr || !isHero(character)) return;
    PlayerConsumablePair* pair = PlayerConsumablePair::create()->initWithPlayerWithConsumable(
        dynamic_cast<SkeletonCharacter*>(character), candy);
    gameScene_->raiseEventWithData(event, pair);
}

// ---- what a level adds

void DecoratedGameController::onEatCorrectAnswerFindWithHint(Character* character, BaseConsumable* candy,
                                                             bool withHint) {
    // The board handles the answer before the count and the event, so listeners of
    // kCollectConsumable run after it has done its work.
    if (GameController* board = getRealGameController()) board->onEatCorrectAnswerFindWithHint(character, candy, withHint);
    // Counts correct answers by any character, even with no board in play. Nothing here resets it,
    // so the count runs on across the boards of a level.
    ++correctAnswerCount_;
    // The test for a positive interval comes first because a remainder by 0 is undefined. With
    // interval 5, counts 5 and 10 pass and 6 to 9 do not.
    if (encouragementInterval_ > 0 && correctAnswerCount_ % encouragementInterval_ == 0) {
        TessavonUtil::getSharedInstance()->playEncouragement(
            RefArray::createWith({BoxedString::create("Awesome!"), BoxedString::create("Excellent work!"),
                                  BoxedString::create("Fantastic!")}));
    }
    raiseForEaten(kCollectConsumable, character, candy);
}

// Leaves correctAnswerCount_ alone, so a wrong answer neither delays nor restarts the way to the
// next encouragement.
void DecoratedGameController::onEatWrongAnswerFind(Character* character, BaseConsumable* candy) {
    if (GameController* board = getRealGameController()) board->onEatWrongAnswerFind(character, candy);
    raiseForEaten(kCollectIncorrectConsumable, character, candy);
}

void DecoratedGameController::onReduceLifeOfWithImpact(Character* character, int impact) {
    GameController* board = getRealGameController();
    // A hit is dropped when there is no board, when its game has not started, or when there is no
    // character to take it.
    if (board == nullptr || !board->isGameStarted() || character == nullptr) return;
    // The character takes the hit before the indicator is refreshed; the other order would show
    // the life from before the hit.
    character->onShotHitWithImpact(impact);
    board->updateLifeIndicator();
}

void DecoratedGameController::onBeforeGameOver(EndReason reason) {
    // The board in play changes once its game is over: keep the one that ends.
    GameController* board = getRealGameController();
    if (board != nullptr) board->onBeforeGameOver(reason);
    if (gameScene_ == nullptr) return;
    // Stays null when there is no board or it is not a GameLevelLayer; either case then ends the
    // level, even on a win.
    GameLevelLayer* layer = dynamic_cast<GameLevelLayer*>(board);
    // Only a win on a layer that is not the last continues the level. Winning the first of three
    // boards hands over to the level's next step, while losing on that same board, or winning the
    // last one, goes on to endLevel.
    if (reason == kEndReasonWin && layer != nullptr && !gameScene_->isLastLayer(layer)) {
        // Has to be called on the board, because this class's own resetPlayStrategy does nothing.
        // The board is not null here, since layer was cast from it.
        board->resetPlayStrategy();
        gameScene_->endGameBoard();
        // Raised after endGameBoard, so listeners find the finished board already closed. The
        // reason travels as a boxed integer.
        gameScene_->raiseEventWithData(kOnGameEnd, BoxedInteger::create(reason));
        return;
    }
    // Reached with any reason, and also without a board. As above, the level changes its state
    // first and the event follows.
    gameScene_->endLevel();
    gameScene_->raiseEventWithData(kOnLevelEnd, BoxedInteger::create(reason));
}

// ---- to the level

void DecoratedGameController::showImpactAt(const PointF& point) {
    if (gameScene_ != nullptr) gameScene_->showImpactAt(point);
}

void DecoratedGameController::playBackgroundMusic(BoxedString* path) {
    if (gameScene_ != nullptr) gameScene_->playBackgroundMusic(path);
}

// Despite the bool-like name, the answer is the tile itself, or null, from the same lookup as
// findCurrentTileForPlayer.
BaseConsumable* DecoratedGameController::canProcessTile(Character* character) {
    return gameScene_ != nullptr ? gameScene_->findCurrentTileForPlayer(character) : nullptr;
}

BaseConsumable* DecoratedGameController::findCurrentTileForPlayer(Character* character) {
    return gameScene_ != nullptr ? gameScene_->findCurrentTileForPlayer(character) : nullptr;
}

LandGrid* DecoratedGameController::getLand() { return gameScene_ != nullptr ? gameScene_->getLand() : nullptr; }

bool DecoratedGameController::isTouchOnLand(const PointF& cell) {
    return gameScene_ != nullptr && gameScene_->isTouchOnLand(cell);
}

void DecoratedGameController::flashWrongAnswerAndTagAndMode(Equation* equation, int tag, GameMode mode) {
    if (gameScene_ != nullptr) gameScene_->flashWrongAnswerAndTagAndMode(equation, tag, mode);
}

GameLevelLayer* DecoratedGameController::getCurrentLayerForPosition(const PointF& point) {
    return gameScene_ != nullptr ? gameScene_->getCurrentLayerForPosition(point) : nullptr;
}

// Without a level there is nothing to convert against, so the cell comes back unchanged. The other
// point conversions below do the same.
PointF DecoratedGameController::getLayerGridCoordinatesFromRelativeGridCoordinatesForLayer(const PointF& cell,
                                                                                         int layerIndex) {
    return gameScene_ != nullptr ? gameScene_->getLayerGridCoordinatesFromRelativeGridCoordinatesForLayer(cell, layerIndex)
                                 : cell;
}

// The level takes a point, with the column as x and the row as y: column 3, row 2 becomes (3, 2).
BaseConsumable* DecoratedGameController::findTileForLocation(int column, int row) {
    return gameScene_ != nullptr
               ? gameScene_->findTileForLocation(PointF(static_cast<float>(column), static_cast<float>(row)))
               : nullptr;
}

void DecoratedGameController::onRemoveBadCharacterWithName(Character* character, BoxedString* name) {
    if (gameScene_ != nullptr) gameScene_->onRemoveCharacterWithName(character, name);
}

PointF DecoratedGameController::gridToContentCoordinates(const PointF& cell) {
    return gameScene_ != nullptr ? gameScene_->getAnyContentCoordinatesFromAnyGridCoordinates(cell) : cell;
}

// The caller names the layer here, so this works for layers other than the board in play, unlike
// the grid conversions below.
PointF DecoratedGameController::getContentPtFromLayerToLevel(const PointF& point, int layerIndex) {
    return gameScene_ != nullptr ? gameScene_->getLevelContentCoordinatesFromLayerContentCoordinatesForLayer(point, layerIndex)
                                 : point;
}

PointF DecoratedGameController::getContentPtFromLevelToLayer(const PointF& point, int layerIndex) {
    return gameScene_ != nullptr ? gameScene_->getLayerContentCoordinatesFromLevelContentCoordinatesForLayer(point, layerIndex)
                                 : point;
}

// Uses the layer index of the board in play. With a level but no such board, the cell is returned
// unconverted, which a caller cannot tell from a real result.
PointF DecoratedGameController::getGridPtFromLayerToLevel(const PointF& cell) {
    GameLevelLayer* layer = boardLayer();
    if (gameScene_ == nullptr || layer == nullptr) return cell;
    return gameScene_->getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(cell, layer->getLayerIndex());
}

PointF DecoratedGameController::getGridPtFromLevelToLayer(const PointF& cell) {
    GameLevelLayer* layer = boardLayer();
    if (gameScene_ == nullptr || layer == nullptr) return cell;
    return gameScene_->getLayerGridCoordinatesFromLevelGridCoordinatesForLayer(cell, layer->getLayerIndex());
}

int DecoratedGameController::getScreenIndexFromGridCoordinates(const PointF& cell) {
    return gameScene_ != nullptr ? gameScene_->getScreenIndexForContentCoordinates(cell) : -1;
}

SceneNode* DecoratedGameController::getChildByTag(int tag) {
    GameController* board = getRealGameController();
    SceneNode* child = board != nullptr ? board->getChildByTag(tag) : nullptr;
    // The level is searched only when the board has no such child, so if both use a tag, the
    // board's node wins.
    if (child == nullptr && gameScene_ != nullptr) child = gameScene_->getChildByTag(tag);
    return child;
}

void DecoratedGameController::addCharacterWithName(Character* character, BoxedString* name) {
    // The level gets the character first, cast to SkeletonCharacter and therefore null for any
    // other type; the board then gets the original pointer.
    if (gameScene_ != nullptr) gameScene_->addCharacterWithName(dynamic_cast<SkeletonCharacter*>(character), name);
    if (GameController* board = getRealGameController()) board->addCharacterWithName(character, name);
}

// The label comes from the level's controls layer, not from the board, so it can be found even
// when no board is in play.
SceneNode* DecoratedGameController::promptLabel() {
    ControlsLayer* controls = gameScene_ != nullptr ? gameScene_->getControlsLayer() : nullptr;
    return controls != nullptr ? controls->getPromptLabel() : nullptr;
}

// Needs neither level nor board, so sounds still play after onExit.
void DecoratedGameController::playSound(BoxedString* path) { TessavonUtil::getSharedInstance()->playSound(path); }

// ---- to the board in play

#define Q2_TO_BOARD(call, fallback)                                \
    do {                                                           \
        if (GameController* board = getRealGameController()) {     \
            return board->call;                                    \
        }                                                          \
        return fallback;                                           \
    } while (false)

// The macro looks the board up once and returns from the method in both branches, so a statement
// after it would never run. Void methods pass void() as the fallback, since C++ lets them return a
// void expression.
PointF DecoratedGameController::getPosition() { Q2_TO_BOARD(getPosition(), PointF()); }
void DecoratedGameController::onEatNeutralAnswerFind(Character* c, BaseConsumable* k) {
    Q2_TO_BOARD(onEatNeutralAnswerFind(c, k), void());
}
void DecoratedGameController::onChangeAnswerFind(Character* c, BaseConsumable* k) {
    Q2_TO_BOARD(onChangeAnswerFind(c, k), void());
}
void DecoratedGameController::onCandyCollected(BaseConsumable* k) { Q2_TO_BOARD(onCandyCollected(k), void()); }
// The fallback is an empty array, not null, so a caller can loop over the result without a check.
// The incorrect answers below do the same.
RefArray* DecoratedGameController::getAnswersPositions() { Q2_TO_BOARD(getAnswersPositions(), RefArray::create()); }
int DecoratedGameController::getTotalCorrectAnswers() { Q2_TO_BOARD(getTotalCorrectAnswers(), 0); }
RefArray* DecoratedGameController::getInCorrectAnswersPositions() {
    Q2_TO_BOARD(getInCorrectAnswersPositions(), RefArray::create());
}
void DecoratedGameController::onAfterMovePlayer(TessavonEvent* e) { Q2_TO_BOARD(onAfterMovePlayer(e), void()); }
void DecoratedGameController::addCharactersAndBeginGame(bool b) { Q2_TO_BOARD(addCharactersAndBeginGame(b), void()); }
// With no board the caller gets a default-built message, which has the same type as a real one;
// nothing in the return marks the difference.
MessageGameBegin DecoratedGameController::initializeGame() { Q2_TO_BOARD(initializeGame(), MessageGameBegin()); }
bool DecoratedGameController::initializeGameWithData(const MessageGameBegin& m) {
    Q2_TO_BOARD(initializeGameWithData(m), false);
}
// With no board in play this and isGameStarted are both false, so "not over" does not mean that a
// game is running.
bool DecoratedGameController::isGameOver() { Q2_TO_BOARD(isGameOver(), false); }
bool DecoratedGameController::isGameStarted() { Q2_TO_BOARD(isGameStarted(), false); }
SceneNode* DecoratedGameController::getNode() { Q2_TO_BOARD(getNode(), nullptr); }
void DecoratedGameController::onAfterGameOver() { Q2_TO_BOARD(onAfterGameOver(), void()); }
void DecoratedGameController::showResultWith(BoxedString* n) { Q2_TO_BOARD(showResultWith(n), void()); }
void DecoratedGameController::stopTouchesAndWait() { Q2_TO_BOARD(stopTouchesAndWait(), void()); }
void DecoratedGameController::startTouchesAndCancelWait() { Q2_TO_BOARD(startTouchesAndCancelWait(), void()); }
void DecoratedGameController::refreshBoard() { Q2_TO_BOARD(refreshBoard(), void()); }
void DecoratedGameController::prepareToRevealBoard() { Q2_TO_BOARD(prepareToRevealBoard(), void()); }
SceneNode* DecoratedGameController::getParent() { Q2_TO_BOARD(getParent(), nullptr); }
float DecoratedGameController::getRotation() { Q2_TO_BOARD(getRotation(), 0.0f); }
void DecoratedGameController::onBeforeActualStart() { Q2_TO_BOARD(onBeforeActualStart(), void()); }
void DecoratedGameController::onCollectCandyByAt(Character* c, const PointF& p) {
    Q2_TO_BOARD(onCollectCandyByAt(c, p), void());
}
void DecoratedGameController::setupHudWithMessage(BoxedString* t) { Q2_TO_BOARD(setupHudWithMessage(t), void()); }
void DecoratedGameController::hideHud() { Q2_TO_BOARD(hideHud(), void()); }
void DecoratedGameController::refreshPlayerScoreOnBoard() { Q2_TO_BOARD(refreshPlayerScoreOnBoard(), void()); }
void DecoratedGameController::refreshOpponentScoreOnBoard() { Q2_TO_BOARD(refreshOpponentScoreOnBoard(), void()); }
void DecoratedGameController::stopTouchesAndCounter() { Q2_TO_BOARD(stopTouchesAndCounter(), void()); }
// Goes through this class's own addChildZ, so a subclass that overrides addChildZ also catches
// nodes added this way.
void DecoratedGameController::addChild(SceneNode* n, int z) { addChildZ(n, z); }
void DecoratedGameController::addChildZ(SceneNode* n, int z) { Q2_TO_BOARD(addChildZ(n, z), void()); }
bool DecoratedGameController::handleFlashMessageTapped() { Q2_TO_BOARD(handleFlashMessageTapped(), false); }
void DecoratedGameController::startGame() { Q2_TO_BOARD(startGame(), void()); }
void DecoratedGameController::spawnNewCandies() { Q2_TO_BOARD(spawnNewCandies(), void()); }
bool DecoratedGameController::spawnNewPowerUp() { Q2_TO_BOARD(spawnNewPowerUp(), false); }
void DecoratedGameController::updateLifeIndicator() { Q2_TO_BOARD(updateLifeIndicator(), void()); }
// With no board the action is not run and null comes back, so a caller must check before using the
// result.
ActionStep* DecoratedGameController::runAction(ActionStep* a) { Q2_TO_BOARD(runAction(a), nullptr); }
// Falls back to 1 instead of 0, so sizes multiplied by the scale keep their value when no board is
// in play.
float DecoratedGameController::getScale() { Q2_TO_BOARD(getScale(), 1.0f); }
PointF DecoratedGameController::getAnchorPoint() { Q2_TO_BOARD(getAnchorPoint(), PointF()); }
// Stopping music goes to the board in play, whereas playBackgroundMusic goes to the level, so with
// no board this does nothing.
void DecoratedGameController::stopBackgroundMusic() { Q2_TO_BOARD(stopBackgroundMusic(), void()); }
void DecoratedGameController::onInitializeLayerWithTopicResultSubType(Equation* e, TopicResultSubTypeModel* t) {
    Q2_TO_BOARD(onInitializeLayerWithTopicResultSubType(e, t), void());
}
void DecoratedGameController::setupBackground() { Q2_TO_BOARD(setupBackground(), void()); }
void DecoratedGameController::addControlsLayer() { Q2_TO_BOARD(addControlsLayer(), void()); }
void DecoratedGameController::updateScore(bool add) { Q2_TO_BOARD(updateScore(add), void()); }
void DecoratedGameController::addChildZTag(SceneNode* n, int z, int tag) { Q2_TO_BOARD(addChildZTag(n, z, tag), void()); }
void DecoratedGameController::removeChildCleanup(SceneNode* n, bool c) { Q2_TO_BOARD(removeChildCleanup(n, c), void()); }
void DecoratedGameController::removePowerUp() { Q2_TO_BOARD(removePowerUp(), void()); }
void DecoratedGameController::endGameIfRequired() { Q2_TO_BOARD(endGameIfRequired(), void()); }
void DecoratedGameController::addGameCandiesIfApplicableTopicResultSubType(Equation* e, TopicResultSubTypeModel* t) {
    Q2_TO_BOARD(addGameCandiesIfApplicableTopicResultSubType(e, t), void());
}
void DecoratedGameController::updateCandiesEatenLabel() { Q2_TO_BOARD(updateCandiesEatenLabel(), void()); }

#undef Q2_TO_BOARD
