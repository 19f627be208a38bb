/*
 * Overrides execute itself, so the base class's stored arguments and delay play no part in
 * destroying a layer.
 */
#pragma once
#include "levels/executors/BaseActionExecutor.h"

// Destroys the layer of the action's "index".
class DestroyLayerExecutor : public BaseActionExecutor {
public:
    static DestroyLayerExecutor* create() { return makeAutoreleased<DestroyLayerExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
};
