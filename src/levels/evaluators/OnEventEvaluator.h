#pragma once
#include "levels/evaluators/BaseConditionEvaluator.h"

// Always holds: the shared test has already asked for the awaited event.
class OnEventEvaluator : public BaseConditionEvaluator {
public:
    static OnEventEvaluator* create() { return makeAutoreleased<OnEventEvaluator>(); }

    BaseConditionEvaluationResponse* actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
        GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule) override;
};
