/*
 * Converts a tap from screen content coordinates to a level grid cell and reports that cell. A tap
 * off land succeeds as well, so whoever reads the response must check getIsTouchOnLand.
 */
#include "levels/evaluators/TouchEvaluator.h"

#include "app/RefVec2.h"
#include "levels/GameScene.h"
#include "levels/evaluators/PositionConditionEvaluationResponse.h"

BaseConditionEvaluationResponse* TouchEvaluator::actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
    GameEventType /*event*/, GameScene* scene, RefCounted* data, ConditionActionPair* /*rule*/) {
    PositionConditionEvaluationResponse* response = PositionConditionEvaluationResponse::create();
    auto* point = dynamic_cast<RefVec2*>(data);
    // Null data and data of another type both end here, without success.
    if (point == nullptr) return response;
    const PointF cell = scene->getLevelGridCoordinatesFromScreenContentCoordinates(point->getPosition());
    response->setIsTouchOnLand(scene->isTouchOnLand(cell));
    response->setPosition(cell);
    response->setIsSuccess(true);
    return response;
}
