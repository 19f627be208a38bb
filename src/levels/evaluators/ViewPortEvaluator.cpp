/*
 * Packs the followed character's position, direction and time step into a response on each test,
 * unless the level is being dragged or the character is not found.
 */
#include "levels/evaluators/ViewPortEvaluator.h"

#include "characters/SkeletonCharacter.h"
#include "engine/BoxedValues.h"
#include "levels/GameLevel.h"
#include "levels/conditions/ViewPortCondition.h"
#include "levels/evaluators/ViewPortEvaluationResponse.h"
#include "levels/rules/ConditionActionPair.h"

BaseConditionEvaluationResponse* ViewPortEvaluator::actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
    GameEventType /*event*/, GameScene* scene, RefCounted* data, ConditionActionPair* rule) {
    ViewPortEvaluationResponse* response = ViewPortEvaluationResponse::create();
    auto* level = dynamic_cast<GameLevel*>(scene);
    // A scene that is not a GameLevel has no drag state to ask for and goes on.
    if (level != nullptr && level->getIsDragging()) return response;
    auto* condition = dynamic_cast<ViewPortCondition*>(rule->getCondition());
    SkeletonCharacter* character =
        condition ? scene->getCharacterByNameIgnoreDead(condition->getCharacter(), true) : nullptr;
    if (character == nullptr) return response;
    float t = 0.0f;
    if (auto* seconds = dynamic_cast<BoxedDouble*>(data)) t = static_cast<float>(seconds->getValue());
    // Covers a missing datum as well as a zero or negative one: 0.02 is kept, while 0 and -1 both
    // become 1/60, so the step is positive.
    if (t <= 0.0f) t = 1.0f / 60.0f;
    response->setIsSuccess(true);
    response->setPosition(character->getPosition());
    response->setDirection(character->getDirection());
    response->setT(t);
    return response;
}
