/*
 * Sends one sting event from the hero to a single enemy. It walks the scene's enemies in order of
 * distance and stops at the first one that lies above the hero, so the choice of the nearest rests
 * on that order.
 */
#include "levels/executors/FireStingExecutor.h"

#include "board/pathfinding/PlayerDistancePair.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventContext.h"
#include "engine/RefArray.h"
#include "levels/GameScene.h"

void FireStingExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    SkeletonCharacter* hero = scene != nullptr ? scene->getHero() : nullptr;
    if (hero == nullptr) return;
    const PointF h = hero->getPosition();
    RefArray* enemies = scene->getEnemiesOrderByDistance(h);
    if (enemies == nullptr) return;
    for (RefCounted* entry : *enemies) {
        auto* pair = dynamic_cast<PlayerDistancePair*>(entry);
        SkeletonCharacter* enemy = pair != nullptr ? pair->getPlayer() : nullptr;
        // Being level with the hero is not enough. With the hero at y 300, a near enemy at 300 is
        // skipped and a farther one at 450 is stung.
        if (enemy == nullptr || enemy->getPosition().y <= h.y) continue;
        BaseEvent* sting = BaseEvent::createEvent(kFireSting, nullptr, nullptr, nullptr, nullptr, kNoEvent);
        BaseEventContext* context =
            BaseEventContext::createContext(scene->getLand(), hero, enemy, scene->getGameController());
        enemy->performActionsOnEventWithContext(sting, context);
        return;
    }
}
