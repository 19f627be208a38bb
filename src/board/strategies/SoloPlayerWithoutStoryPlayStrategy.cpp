/*
 * Runs a solo board against a computer opponent. `onEnter` prepares the screen and schedules
 * `matchStarted`, which starts the characters and the game; `onInitGame` then fills in the board
 * and its reveal. The scene strategy is created once on demand and cached, and lookups by name as
 * well as the monster's name go through that cache, so the whole game keeps one random choice.
 * `refreshBoard` decides by the remaining time whether play continues, and `onBeforeExit` drops
 * the cache.
 */
#include "board/strategies/SoloPlayerWithoutStoryPlayStrategy.h"

#include "app/TessavonUtil.h"
#include "board/DefaultSceneStrategy.h"
#include "board/GameBoardDetail.h"
#include "board/GameController.h"
#include "board/PindroScene.h"
#include "multiplayer/MessageGameBegin.h"
#include "board/SceneStrategyResolver.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "characters/powers/candy/CollectCandyEventHandler.h"
#include "characters/powers/reactions/ReincarnationEventHandler.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/actions/Actions.h"
#include "ui/TessavonLayerBase.h"

// Covers a strategy destroyed with the cache still filled; after `onBeforeExit` the pointer is
// null and there is nothing left to release.
SoloPlayerWithoutStoryPlayStrategy::~SoloPlayerWithoutStoryPlayStrategy() {
    if (currentSceneStrategy_ != nullptr) currentSceneStrategy_->release();
}

bool SoloPlayerWithoutStoryPlayStrategy::initWithGameBoardDetail(GameBoardDetail* detail) {
    BasePlayStrategy::initWithGameBoardDetail(detail);
    return true;
}

// Entering has no separate preparation here: the whole setup happens in `onEnter`, before the
// scene has finished entering.
void SoloPlayerWithoutStoryPlayStrategy::onBeforeEnter() { onEnter(); }

void SoloPlayerWithoutStoryPlayStrategy::onEnter() {
    GameController* controller = getController();
    if (controller == nullptr) return;
    controller->setupBackground();
    controller->addControlsLayer();
    // Set before the match starts, so that the sole player is already player 1 when the characters
    // are added.
    if (GameBoardDetail* detail = getGameBoardDetail()) detail->setIsPlayer1(true);
    // The delay separates the screen setup from the adding of characters. The selector is looked
    // up on this object, so `matchStarted` has to keep a signature the scheduler can call.
    performSelectorWithObjectAfterDelay(selector_void(SoloPlayerWithoutStoryPlayStrategy::matchStarted), 0.2f, this);
}

// The controller is fetched again instead of being carried over from `onEnter`, because it may
// have gone during the delay.
void SoloPlayerWithoutStoryPlayStrategy::matchStarted() {
    if (GameController* controller = getController()) controller->addCharactersAndBeginGame(true);
}

void SoloPlayerWithoutStoryPlayStrategy::onInitGame() {
    GameController* controller = getController();
    if (controller == nullptr) return;
    controller->initializeGame();
    // The reveal is prepared after `initializeGame`, which has to set up the board first.
    controller->prepareToRevealBoard();
}

// Restarts by replacing the scene rather than resetting this board. The director is resumed first,
// then a short sequence on the controller's parent removes the old layer and puts a new scene in
// its place. Without a parent there is nothing to run the sequence on, and the method stops after
// the resume.
void SoloPlayerWithoutStoryPlayStrategy::onRestartClicked() {
    TessavonUtil::getSharedInstance()->playBleep();
    SceneDirector* director = SceneDirector::getInstance();
    director->resume();
    SceneNode* node = getController() != nullptr ? getController()->getParent() : nullptr;
    if (node == nullptr) return;
    // The callback captures this reference, so the board node outlives its removal until the step
    // has finished with it.
    RefPtr<SceneNode> board(getController()->getNode());
    // The 0.01 s delay lets the click handler return before the layer that received the click is
    // taken down.
    node->runAction(SequenceStep::create({DelayStep::create(0.01f), CallStep::create([board] {
                                              // A null node or one of another type skips the
                                              // removal, but the new scene is still requested.
                                              if (auto* layer = dynamic_cast<TessavonLayerBase*>(board.get())) {
                                                  layer->removeGameLayer();
                                              }
                                              // A new solo board without the story, as the story
                                              // controller makes one, in place of this board's
                                              // scene: pushed over it, a board alone in the stack
                                              // would leave its emptied scene to come back to.
                                              if (Scene* next = PindroScene::sceneWithMode(
                                                      "PindroScene", kGameModeSoloWithoutStory)) {
                                                  SceneDirector::getInstance()->replaceScene(next);
                                              }
                                          })}));
}

void SoloPlayerWithoutStoryPlayStrategy::onAddPlayers(SceneStrategy* sceneStrategy) {
    // Clearing first keeps a repeated call from leaving two heroes or two monsters on the board.
    removePlayersFromBoard();
    addGoodCharacter(sceneStrategy);
    addBadCharacter(sceneStrategy);
}

// The base creates the hero; this adds only the start cell, and leaves the position alone when
// there is no hero or no grid.
void SoloPlayerWithoutStoryPlayStrategy::addGoodCharacter(SceneStrategy* sceneStrategy) {
    BasePlayStrategy::addGoodCharacter(sceneStrategy);
    Character* hero = getGoodCharacter();
    LandGrid* land = getController() != nullptr ? getController()->getLand() : nullptr;
    if (hero != nullptr && land != nullptr) hero->setPosition(land->grid2ContentPoint(0.0f, 0.0f));
}

void SoloPlayerWithoutStoryPlayStrategy::addBadCharacter(SceneStrategy* sceneStrategy) {
    BasePlayStrategy::addBadCharacter(sceneStrategy);
    auto* bad = dynamic_cast<SkeletonCharacter*>(getBadCharacter());
    // Heroes carry the bad marker too, so the search for the opponent can come back with the hero.
    // The comparison keeps the hero from getting the monster's powers and being moved to its
    // corner.
    if (bad == nullptr || bad == getGoodCharacter()) return;
    // The two powers let the monster collect candies and come back after a defeat.
    bad->addPower(CollectCandyEventHandler::create());
    bad->addPower(ReincarnationEventHandler::create());
    GameBoardDetail* detail = getGameBoardDetail();
    LandGrid* land = getController() != nullptr ? getController()->getLand() : nullptr;
    if (detail != nullptr && land != nullptr) {
        // Cells count from zero, so the last one is size minus one: a board of 8 columns and 5
        // rows puts the monster at (7, 4).
        bad->setPosition(land->grid2ContentPoint(static_cast<float>(detail->getCols() - 1),
                                                 static_cast<float>(detail->getRows() - 1)));
    }
}

// The first call asks the resolver for a strategy by mode and student, and later calls return the
// same one. This matters because the resolver's pick is random: asking again could change the
// world or the monster in mid-game.
SceneStrategy* SoloPlayerWithoutStoryPlayStrategy::getCurrentSceneStrategy() {
    if (currentSceneStrategy_ == nullptr) {
        GameBoardDetail* detail = getGameBoardDetail();
        SceneStrategy* made = SceneStrategyResolver::getSharedInstance()->findStrategyForModeForStudent(
            detail != nullptr ? detail->getMode() : kGameModeSoloWithoutStory, getStudentId());
        // A result that is not a `DefaultSceneStrategy` becomes null in the cast, so nothing is
        // cached, this call answers null and the next one asks again.
        assignRetained(currentSceneStrategy_, static_cast<RefCounted*>(dynamic_cast<DefaultSceneStrategy*>(made)));
    }
    // The field is typed as the counted base, hence the cast back.
    return dynamic_cast<DefaultSceneStrategy*>(currentSceneStrategy_);
}

// The name is ignored, since this mode takes its act from the mode and the student.
SceneStrategy* SoloPlayerWithoutStoryPlayStrategy::getSceneStrategyForName(BoxedString* /*act*/) {
    return getCurrentSceneStrategy();
}

// Reads the cached strategy instead of the argument, so the monster always belongs to the world in
// play; null when no strategy could be made.
BoxedString* SoloPlayerWithoutStoryPlayStrategy::getBadCharacterName(SceneStrategy* /*sceneStrategy*/) {
    SceneStrategy* current = getCurrentSceneStrategy();
    return current != nullptr ? current->getRevedizCharacter() : nullptr;
}

// An empty array rather than null, so callers can loop over it without a check.
RefArray* SoloPlayerWithoutStoryPlayStrategy::getLights() { return RefArray::create(); }

int SoloPlayerWithoutStoryPlayStrategy::getExistingCandiesCount() {
    GameBoardDetail* detail = getGameBoardDetail();
    return detail != nullptr ? detail->getCandiesEaten() : 0;
}

BoxedString* SoloPlayerWithoutStoryPlayStrategy::getCandyCounterImage() {
    return BoxedString::create("counter-candy-blue");
}

// The same figure as `getExistingCandiesCount`: the detail's count of eaten candies already
// includes the current round.
int SoloPlayerWithoutStoryPlayStrategy::getTotalCandiesWithPlayerIncludingCurrentRound() {
    GameBoardDetail* detail = getGameBoardDetail();
    return detail != nullptr ? detail->getCandiesEaten() : 0;
}

bool SoloPlayerWithoutStoryPlayStrategy::refreshBoard() {
    GameBoardDetail* detail = getGameBoardDetail();
    GameController* controller = getController();
    // The limit is inclusive: with 16 seconds left the board refills, with 15 the answer is false
    // and the caller can end the game.
    if (detail == nullptr || controller == nullptr || detail->getCountTime() < kSecondsToRefill) return false;
    controller->refreshBoard();
    return true;
}

BoxedString* SoloPlayerWithoutStoryPlayStrategy::getResultScreenName() {
    return BoxedString::create("MultiPlayerResultLayer");
}

BoxedString* SoloPlayerWithoutStoryPlayStrategy::getQuitMessage() {
    return BoxedString::create("Do you really want to quit?");
}

void SoloPlayerWithoutStoryPlayStrategy::onBeforeExit() {
    BasePlayStrategy::onBeforeExit();
    // Dropped after the base's exit work, which may still ask for the scene strategy. A request
    // after this point would create a new one.
    assignRetained(currentSceneStrategy_, static_cast<RefCounted*>(nullptr));
}
