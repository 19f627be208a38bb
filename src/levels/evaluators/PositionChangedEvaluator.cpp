/*
 * Detects movement by comparing the character's content position with the one kept in
 * lastPosition_ from the previous test that found the character.
 */
#include "levels/evaluators/PositionChangedEvaluator.h"

#include <cfloat>
#include <cmath>

#include "characters/SkeletonCharacter.h"
#include "levels/GameScene.h"
#include "levels/conditions/PositionChangedCondition.h"
#include "levels/evaluators/PositionConditionEvaluationResponse.h"
#include "levels/rules/ConditionActionPair.h"

BaseConditionEvaluationResponse* PositionChangedEvaluator::actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
    GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/, ConditionActionPair* rule) {
    PositionConditionEvaluationResponse* response = PositionConditionEvaluationResponse::create();
    auto* condition = dynamic_cast<PositionChangedCondition*>(rule->getCondition());
    SkeletonCharacter* character =
        condition ? scene->getCharacterByNameIgnoreDead(condition->getCharacter(), true) : nullptr;
    // Leaving here keeps lastPosition_, so a later test compares with the place where the
    // character was last found.
    if (character == nullptr) return response;
    const PointF position = character->getPosition();
    // A change on one axis is enough: from (10, 5) to (10, 6) holds.
    response->setIsSuccess(std::fabs(position.x - lastPosition_.x) >= FLT_EPSILON ||
                           std::fabs(position.y - lastPosition_.y) >= FLT_EPSILON);
    response->setPosition(position);
    response->setDirection(character->getDirection());
    response->setT(1.0f / 60.0f);
    // Stored only after the comparison, which would otherwise find no difference.
    lastPosition_ = position;
    return response;
}
