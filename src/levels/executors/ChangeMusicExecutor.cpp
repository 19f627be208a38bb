/*
 * Hands the music of a ChangeMusicAction to the shared util at once. A null rule or an action of
 * another type leaves the music alone, and the base class's delay is not applied.
 */
#include "levels/executors/ChangeMusicExecutor.h"

#include "app/TessavonUtil.h"
#include "levels/actions/ChangeMusicAction.h"
#include "levels/rules/ConditionActionPair.h"

void ChangeMusicExecutor::execute(GameEventType /*event*/, GameScene* /*scene*/, RefCounted* /*data*/,
                                  ConditionActionPair* rule, ConditionEvaluationResponse* /*response*/) {
    auto* action = rule != nullptr ? dynamic_cast<ChangeMusicAction*>(rule->getAction()) : nullptr;
    if (action == nullptr) return;
    TessavonUtil::getSharedInstance()->playBackgroundMusicImmediate(action->getMusic(), false);
}
