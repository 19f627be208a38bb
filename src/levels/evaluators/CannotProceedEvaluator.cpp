/*
 * Detects a stuck hero, answers with success once, and arms a recheck one second later as an
 * action of the scene. isCheckPending_ links the two: it is set when the recheck is armed and
 * cleared when that has run, and tests in between fail.
 */
#include "levels/evaluators/CannotProceedEvaluator.h"

#include "board/GameLevelLayer.h"
#include "board/PindroScene.h"
#include "characters/SkeletonCharacter.h"
#include "engine/actions/CallStep.h"
#include "engine/actions/DelayStep.h"
#include "engine/actions/SequenceStep.h"
#include "levels/GameLevel.h"
#include "levels/GameScene.h"
#include "levels/rules/BaseConditionEvaluationResponse.h"

namespace {
constexpr float kRecheckSeconds = 1.0f;
}  // namespace

BaseConditionEvaluationResponse* CannotProceedEvaluator::actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
    GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/, ConditionActionPair* /*rule*/) {
    BaseConditionEvaluationResponse* response = BaseConditionEvaluationResponse::create();
    if (isCheckPending_ || !actualCannotProceed(scene)) return response;
    response->setIsSuccess(true);
    isCheckPending_ = true;
    // The callback holds a reference, so the evaluator outlives the wait even if its other owners
    // let go.
    RefPtr<CannotProceedEvaluator> self(this);
    scene->runAction(SequenceStep::create({DelayStep::create(kRecheckSeconds), CallStep::create([self, scene] {
                                               // The state is tested afresh, since the hero may
                                               // have got free during the second.
                                               if (self->actualCannotProceed(scene)) scene->onCannotProceedFurther();
                                               self->isCheckPending_ = false;
                                           })}));
    return response;
}

bool CannotProceedEvaluator::actualCannotProceed(GameScene* scene) {
    SkeletonCharacter* hero = scene ? scene->getHero() : nullptr;
    if (hero == nullptr) return false;
    const int screen = scene->getScreenIndexForContentCoordinates(hero->getPosition());
    // A PindroScene on the hero's own screen rules out being stuck, whatever the other layers
    // hold.
    if (dynamic_cast<PindroScene*>(scene->getChildByTag(GameLevel::kLayerTagBase + screen)) != nullptr) return false;
    if (screen < 0) return false;
    // With the hero on screen 2, layer 0 cleared and layer 1 holding enemies but no candies, the
    // answer is true at index 1 and layer 2 is not looked at.
    for (int index = 0; index <= screen; ++index) {
        auto* layer = dynamic_cast<GameLevelLayer*>(scene->getChildByTag(GameLevel::kLayerTagBase + index));
        if (layer == nullptr) continue;
        if (layer->anyCandiesLeft()) return false;
        if (layer->anyCharactersAlive()) return true;
    }
    return false;
}
