/*
 * Turns a tap into a candy selection and a walk order for the play strategy. The flash message
 * gets the tap first, and a tap it handles goes no further. The selected candy is retained between
 * taps so that the next tap on land can undo its scaling.
 */
#include "levels/executors/TouchExecutor.h"

#include <cmath>

#include "board/GameController.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/consumables/BaseConsumable.h"
#include "levels/GameScene.h"
#include "levels/evaluators/PositionConditionEvaluationResponse.h"

TouchExecutor::~TouchExecutor() {
    if (highlightedCandyWithText_ != nullptr) highlightedCandyWithText_->release();
}

void TouchExecutor::setHighlightedCandyWithText(BaseConsumable* candy) { assignRetained(highlightedCandyWithText_, candy); }

void TouchExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                            ConditionActionPair* /*rule*/, ConditionEvaluationResponse* response) {
    if (scene == nullptr || scene->handleFlashMessageTapped()) return;
    auto* tap = dynamic_cast<PositionConditionEvaluationResponse*>(response);
    if (tap == nullptr || !tap->getIsTouchOnLand()) return;
    const PointF cell = tap->getPosition();
    BaseConsumable* candy = scene->findTileForLocation(cell);
    if (candy != nullptr) candy->removeAddons();
    // Undone before the new selection, so a second tap on the same candy shrinks and regrows it
    // instead of enlarging it twice.
    if (BaseConsumable* previous = highlightedCandyWithText_) {
        previous->setSelected(false);
        previous->scaleDownBy(kSelectedScale);
        // Releases the candy, hence after the last use of previous.
        setHighlightedCandyWithText(nullptr);
    }
    GameController* board = scene->getRealGameController();
    if (board == nullptr || !board->getIsReSpawning()) {
        setHighlightedCandyWithText(candy);
        if (candy != nullptr) {
            candy->scaleUpBy(kSelectedScale);
            candy->setSelected(true);
        }
    }
    if (BasePlayStrategy* strategy = scene->getPlayStrategy())
        strategy->moveGoodCharacterToY(static_cast<int>(std::trunc(cell.x)), static_cast<int>(std::trunc(cell.y)));
}
