/*
 * Finds the candy on the cell named by the rule's action and gives it an endless swelling cycle.
 * The call that starts the swelling does not hold the sequence up, so the 5 s wait after it covers
 * the 4 s passed to it and leaves 1 s over.
 */
#include "levels/executors/HighlightConsumableExecutor.h"

#include "app/CLSLOG.h"
#include "app/TessavonUtil.h"
#include "characters/consumables/BaseConsumable.h"
#include "engine/actions/Actions.h"
#include "levels/GameScene.h"
#include "levels/actions/HighlightConsumableAction.h"
#include "levels/rules/ConditionActionPair.h"

void HighlightConsumableExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                          ConditionActionPair* rule, ConditionEvaluationResponse* /*response*/) {
    auto* action = rule != nullptr ? dynamic_cast<HighlightConsumableAction*>(rule->getAction()) : nullptr;
    if (scene == nullptr || action == nullptr) return;
    if (!action->hasPoint()) {
        CLSLOG("HighlightConsumable: the action has no position of a candy");
        return;
    }
    const PointF cell = TessavonUtil::getSharedInstance()->getGridPointFromConditionOrActionWithScene(action, scene);
    BaseConsumable* candy = scene->findTileForLocation(cell);
    // An empty cell ends the run here, without the report that the rule may be waiting for.
    if (candy == nullptr) return;
    // The candy's own action: the swelling goes with the candy.
    candy->runAction(ForeverStep::create(SequenceStep::create(
        {DelayStep::create(1.0f), CallStep::create([candy] { candy->inflateDeflateFor(4.0f); }), DelayStep::create(5.0f)})));
    raiseEventIfRequiredWithPairWithData(scene, rule, candy);
}
