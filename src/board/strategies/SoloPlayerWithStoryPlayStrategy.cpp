/*
 * Runs the story's boards in two settings, told apart by `standsAlone`. Inside a designed level
 * most hooks only forward to the controller, since the level drives the board. A board that stands
 * alone sets itself up in `onBeforeEnter`, places its own hero in `onAddPlayers`, and turns
 * correct candies into hits in `onCollectCandyByAt`. The act comes from the learner's current
 * scene or from a name, both through the shared scene resolver.
 */
#include "board/strategies/SoloPlayerWithStoryPlayStrategy.h"

#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "board/GameController.h"
#include "board/DefaultSceneStrategy.h"
#include "board/SceneStrategyResolver.h"
#include "board/grid/LandGrid.h"
#include "characters/Character.h"
#include "characters/consumables/BaseConsumable.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentSceneFacade.h"
#include "data/models/StudentSceneModel.h"
#include "engine/BoxedString.h"
#include "engine/SceneNode.h"
#include "levels/GameScene.h"
#include "multiplayer/MessageGameBegin.h"
#include "ui/TessavonLayerBase.h"

// Decided by the type of the controller's parent. Without a controller or a parent the answer is
// false, so a detached board behaves as one inside a level. A true answer also proves that the
// controller exists, which is why callers use it afterwards without a null check.
bool SoloPlayerWithStoryPlayStrategy::standsAlone() const {
    GameController* controller = getController();
    SceneNode* parent = controller != nullptr ? controller->getParent() : nullptr;
    return parent != nullptr && dynamic_cast<GameScene*>(parent) == nullptr;
}

// The background and controls must be in place before `onEnter` adds the characters and begins the
// game.
void SoloPlayerWithStoryPlayStrategy::onBeforeEnter() {
    if (!standsAlone()) return;
    GameController* controller = getController();
    controller->setupBackground();
    controller->addControlsLayer();
    onEnter();
}

void SoloPlayerWithStoryPlayStrategy::onEnter() {
    if (GameController* controller = getController()) controller->addCharactersAndBeginGame(true);
}

void SoloPlayerWithStoryPlayStrategy::onInitGame() {
    if (GameController* controller = getController()) controller->initializeGame();
}

void SoloPlayerWithStoryPlayStrategy::onAddPlayers(SceneStrategy* sceneStrategy) {
    // A level puts its own hero first into the players.
    if (standsAlone()) {
        // The hero is added and placed before the base step runs, in the order a level would have
        // it.
        addGoodCharacter(sceneStrategy);
        Character* hero = getGoodCharacter();
        LandGrid* land = getController()->getLand();
        if (hero != nullptr && land != nullptr) hero->setPosition(land->grid2ContentPoint(0.0f, 0.0f));
    }
    BasePlayStrategy::onAddPlayers(sceneStrategy);
}

SceneStrategy* SoloPlayerWithStoryPlayStrategy::getCurrentSceneStrategy() {
    // Falls back to the learner's last scene when none is current.
    StudentSceneModel* scene = AppStrategyFactory::sharedInstance()->getAppStrategy()->getCurrentSceneFor(
        getStudentId(), true);
    return SceneStrategyResolver::getSharedInstance()->findStrategyFor(scene);
}

SceneStrategy* SoloPlayerWithStoryPlayStrategy::getSceneStrategyForName(BoxedString* act) {
    SceneStrategyResolver* resolver = SceneStrategyResolver::getSharedInstance();
    SceneStrategy* named = resolver->findStrategyWithName(act);
    // The default strategy stands for "no act has this name", so only then is the name tried as a
    // scene of the learner. A null name keeps whatever the resolver gave.
    if (act == nullptr || named != static_cast<SceneStrategy*>(resolver->getDefaultStrategy())) return named;
    StudentSceneModel* scene =
        FacadeFactory::getSharedStudentSceneFacadeInstance()->getForWithName(getStudentId(), act);
    // A name that is neither an act nor a scene still ends with the default strategy.
    return scene != nullptr ? resolver->findStrategyFor(scene) : named;
}

void SoloPlayerWithStoryPlayStrategy::onCountDown(int secondsLeft) {
    BasePlayStrategy::onCountDown(secondsLeft);
    // The board refills only when no correct candy is left within reach.
    if (GameController* controller = getController()) controller->spawnNewCandies();
}

void SoloPlayerWithStoryPlayStrategy::onCollectCandyByAt(Character* character, const PointF& cell) {
    // In a level the eaten candy is fired at the monsters by the level's rules.
    if (!standsAlone() || character == nullptr || character != getGoodCharacter()) return;
    // The cell arrives as floats and is truncated to whole indexes: (3.0, 2.0) looks up the tile
    // at 3, 2.
    BaseConsumable* candy =
        getController()->findTileForLocation(static_cast<int>(cell.x), static_cast<int>(cell.y));
    const int tag = candy != nullptr ? candy->getTag() : 0;
    // Both tags mark a correct candy, with or without a hint, and each is worth one hit.
    if (tag != BaseConsumable::kCorrectTag && tag != BaseConsumable::kCorrectWithHintTag) return;
    // A walk that lands after the win hits nothing.
    Character* bad = getBadCharacter();
    if (bad != nullptr && !getController()->isGameOver()) bad->onShotHitWithImpact(1);
}

void SoloPlayerWithStoryPlayStrategy::onRestartClicked() {
    // The story's own restart: the learner's current scene, this board, anew.
    GameController* controller = getController();
    if (auto* layer = dynamic_cast<TessavonLayerBase*>(controller != nullptr ? controller->getNode() : nullptr)) {
        // Holds the layer through the restart, which could otherwise drop its last reference while
        // its method still runs.
        RefPtr<TessavonLayerBase> kept(layer);
        // The qualified name bypasses virtual dispatch, so the base layer's restart runs even if
        // the layer's class overrides it.
        layer->TessavonLayerBase::onRestartClicked(nullptr);
    }
}
