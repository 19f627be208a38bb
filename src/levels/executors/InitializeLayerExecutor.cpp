/*
 * Unwraps the boxed index of the rule's action and hands it to the scene as it is, with no range
 * check here. A missing scene, an action of another type or an absent index ends the run without
 * effect.
 */
#include "levels/executors/InitializeLayerExecutor.h"

#include "levels/GameScene.h"
#include "levels/actions/InitializeLayerAction.h"
#include "levels/rules/ConditionActionPair.h"

void InitializeLayerExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                      ConditionActionPair* rule, ConditionEvaluationResponse* /*response*/) {
    auto* action = rule != nullptr ? dynamic_cast<InitializeLayerAction*>(rule->getAction()) : nullptr;
    if (scene == nullptr || action == nullptr || action->getIndex() == nullptr) return;
    scene->initializeLayerAtIndex(action->getIndex()->getValue());
}
