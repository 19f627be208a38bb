/*
 * Passes the index of a DestroyLayerAction to the scene, which does the destroying.
 */
#include "levels/executors/DestroyLayerExecutor.h"

#include "levels/GameScene.h"
#include "levels/actions/DestroyLayerAction.h"
#include "levels/rules/ConditionActionPair.h"

void DestroyLayerExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                   ConditionActionPair* rule, ConditionEvaluationResponse* /*response*/) {
    auto* action = rule != nullptr ? dynamic_cast<DestroyLayerAction*>(rule->getAction()) : nullptr;
    // A rule without an index destroys nothing; it does not fall back to layer 0.
    if (scene == nullptr || action == nullptr || action->getIndex() == nullptr) return;
    scene->destroyLayerAtIndex(action->getIndex()->getValue());
}
