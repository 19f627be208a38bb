/*
 * Lets the pair consume its candy, then raises an event chosen by the kind of candy.
 */
#include "levels/executors/CollectConsumableExecutor.h"

#include "app/CLSLOG.h"
#include "characters/consumables/BaseConsumable.h"
#include "characters/consumables/PlayerConsumablePair.h"
#include "levels/GameScene.h"

void CollectConsumableExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* data,
                                        ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    auto* pair = dynamic_cast<PlayerConsumablePair*>(data);
    if (scene == nullptr || pair == nullptr || pair->getConsumable() == nullptr) {
        CLSLOG("CollectConsumable: no eater and candy to collect");
        return;
    }
    // Holds the pair through onConsume and the event, both of which still need it.
    RefPtr<PlayerConsumablePair> kept(pair);
    pair->onConsume();
    // The consumable is asked after it has been eaten, so it must still be reachable from the pair
    // then.
    scene->raiseEventWithData(pair->getConsumable()->canFireShot() ? kFireShot : kPowerUpAcquired, pair);
}
