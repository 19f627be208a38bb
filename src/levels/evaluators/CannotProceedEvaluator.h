#pragma once
#include "levels/evaluators/BaseConditionEvaluator.h"

// Holds when the hero cannot go on (`actualCannotProceed`); after holding it
// rests for one second, then reports the state to the level
// (`onCannotProceedFurther`) when the hero is still stuck.
class CannotProceedEvaluator : public BaseConditionEvaluator {
public:
    static CannotProceedEvaluator* create() { return makeAutoreleased<CannotProceedEvaluator>(); }

    virtual bool getIsCheckPending() const { return isCheckPending_; }
    BaseConditionEvaluationResponse* actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
        GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule) override;
    // The hero stands on a walking layer, and the first layer from the start
    // up to the hero's that has correct candies or living enemies left has
    // enemies but no correct candy.
    virtual bool actualCannotProceed(GameScene* scene);

private:
    bool isCheckPending_ = false;
};
