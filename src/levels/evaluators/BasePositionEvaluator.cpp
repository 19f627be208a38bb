/*
 * Tests a position rule in three steps: the named character's content position becomes a grid cell
 * and a screen index, the rule's target becomes a cell, and the subclass's isWithinLimit compares
 * the two cells. Success also needs the screen index to equal the rule's layer index.
 */
#include "levels/evaluators/BasePositionEvaluator.h"

#include "app/TessavonUtil.h"
#include "characters/SkeletonCharacter.h"
#include "levels/GameScene.h"
#include "levels/conditions/BasePositionCondition.h"
#include "levels/evaluators/PositionConditionEvaluationResponse.h"
#include "levels/rules/ConditionActionPair.h"

BaseConditionEvaluationResponse* BasePositionEvaluator::actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
    GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/, ConditionActionPair* rule) {
    PositionConditionEvaluationResponse* response = PositionConditionEvaluationResponse::create();
    auto* condition = dynamic_cast<BasePositionCondition*>(rule->getCondition());
    SkeletonCharacter* character =
        condition ? scene->getCharacterByNameIgnoreDead(condition->getCharacter(), true) : nullptr;
    // The character is looked up only with a condition of the right type, so past this line
    // condition is non-null too.
    if (character == nullptr) return response;
    const PointF position = character->getPosition();
    const PointF cell = scene->getAnyGridCoordinatesFromAnyContentCoordinates(position);
    const int screen = scene->getScreenIndexForContentCoordinates(position);
    const PointF target = TessavonUtil::getSharedInstance()->getGridPointFromConditionOrActionWithScene(condition, scene);
    BoxedInteger* layer = condition->getLayerIndex();
    // A rule without a layer index gets -1, which equals no screen numbered from 0 up.
    const int layerIndex = layer ? layer->getValue() : -1;
    response->setIsSuccess(isWithinLimit(cell, target) && screen == layerIndex);
    response->setPosition(cell);
    response->setDirection(kDirectionNone);
    response->setT(1.0f / 60.0f);
    return response;
}
