/*
 * Turns an eaten candy into a shot and plays the whole attack as one sequence on the level node.
 * execute builds the shot, picks targets until its impact is used up, builds one flight per target
 * and then starts the sequence. Targets are picked up front, but the damage is worked out at each
 * hit from the impact the shot still carries. The flights share that one shot, so they must run
 * one after the other. The steps outlive the call and therefore hold counted references to the
 * characters, shot, rule and strategy.
 */
#include "levels/executors/FireShotExecutor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/CLSLOG.h"
#include "board/GameController.h"
#include "board/pathfinding/PlayerDistancePair.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "characters/consumables/PlayerConsumablePair.h"
#include "characters/shots/BaseShot.h"
#include "engine/RefArray.h"
#include "engine/SkeletonAnimator.h"
#include "engine/actions/Actions.h"
#include "levels/GameScene.h"
#include "levels/rules/ConditionActionPair.h"

namespace {
// How high the eater lifts: its figure's height.
float jumpOf(SkeletonCharacter* eater) {
    // An eater without a figure node gets no lift, and its shot then starts just kShotLift above
    // its position.
    SkeletonAnimator* node = eater->getCharacterNode();
    return node != nullptr ? node->getBoundingBox().size.height * node->getScaleY() : 0.0f;
}
}  // namespace

float FireShotExecutor::angleTowards(float dx, float dy) {
    // A zero dx is handled apart because the division below needs a non-zero one. The arctangent
    // of the ratio stays between -90 and 90, so (100, 100) and (-100, -100) both give 45. Left and
    // right are told apart by the flip in faceEnemyImpactedEnemies instead.
    if (dx == 0.0f) return dy > 0.0f ? 90.0f : (dy < 0.0f ? -90.0f : 0.0f);
    return std::atan(dy / dx) * kDegreesPerRadian;
}

void FireShotExecutor::faceEnemyImpactedEnemies(PlayerConsumablePair* pair, RefArray* targets) {
    if (pair == nullptr || pair->getPlayer() == nullptr || targets == nullptr || targets->empty()) return;
    auto* first = targets->atAs<PlayerDistancePair>(0);
    SkeletonCharacter* enemy = first != nullptr ? first->getPlayer() : nullptr;
    if (enemy == nullptr) return;
    // Flipped only when the enemy is strictly to the left; one at the same x leaves the eater
    // unflipped.
    pair->getPlayer()->setFlipX(enemy->getPosition().x < pair->getPlayer()->getPosition().x);
}

ActionStep* FireShotExecutor::buildCandyAnimationForStartAtWithShotWithSceneWithConditionActionPair(
    PlayerDistancePair* target, PointF& start, BaseShot* shot, GameScene* scene, ConditionActionPair* rule) {
    RefPtr<SkeletonCharacter> enemy(target->getPlayer());
    const PointF impact = enemy->getImpactPosition();
    const PointF dest(impact.x, impact.y + kShotLift);
    // The flight time comes from the horizontal distance alone: from x 100 to x 1100 takes 0.5 s
    // whatever the height. The vertical distance steps in only when both points share the same x,
    // where the time would otherwise be 0.
    float d = start.x - dest.x;
    if (d == 0.0f) d = start.y - dest.y;
    const float time = std::fabs(d) / kFlightSpeed;
    // Moves the caller's start on to this target, so flights must be built in the order in which
    // they will fly.
    start = dest;

    RefPtr<BaseShot> keptShot(shot);
    RefPtr<ActionStep> move(SequenceStep::create({MoveToStep::create(time, dest), CallStep::create([keptShot, scene] {
                                                      keptShot->setOpacity(0.0f);
                                                      scene->showImpactAt(keptShot->getPosition());
                                                  })}));
    RefPtr<ConditionActionPair> keptRule(rule);
    RefPtr<FireShotExecutor> self(this);
    auto hit = [self, keptShot, enemy, scene, keptRule, move] {
        // Read when the shot lands, since earlier flights have lowered the impact by then. With 5
        // left and an enemy needing 3, the enemy takes 3 and the shot keeps 2; a next enemy
        // needing 4 takes only 2 and the shot is down to 0.
        const int impactLeft = keptShot->getImpactCaused();
        const int need = enemy->getShotsCount();
        keptShot->setImpactCaused(std::max(impactLeft - need, 0));
        enemy->onShotHitWithImpact(std::min(impactLeft, need));
        self->raiseEventIfRequiredWithPairWithData(scene, keptRule.get(), nullptr);
        // The count is read again after the hit. The rule's event has been raised by now for
        // survivors too; only an enemy at 0 goes on to fade out and be removed.
        if (enemy->getShotsCount() > 0) return;
        enemy->runAction(SequenceStep::create({FadeOutStep::create(kEnemyFadeOut), CallStep::create([enemy, scene] {
                                                   scene->removePlayer(enemy.get());
                                               })}));
    };
    // This sequence runs on the level while the move runs on the shot, so a delay of the same
    // length holds the hit back until the flight is over. The opacity goes back to 1 first because
    // the end of the previous flight set it to 0.
    return SequenceStep::create({
        CallStep::create([keptShot] { keptShot->setOpacity(1.0f); }),
        DelayStep::create(kFadeInSeconds),
        CallStep::create([keptShot, move] { keptShot->runAction(move.get()); }),
        DelayStep::create(time),
        CallStep::create(hit),
    });
}

void FireShotExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                               ConditionEvaluationResponse* /*response*/) {
    SceneNode* level = levelNodeOf(scene);
    auto* pair = dynamic_cast<PlayerConsumablePair*>(data);
    RefPtr<SkeletonCharacter> eater(pair != nullptr ? pair->getPlayer() : nullptr);
    // The eater is null whenever the pair is, so testing it first keeps the consumable from being
    // read through a null pair.
    if (level == nullptr || !eater || pair->getConsumable() == nullptr) {
        CLSLOG("FireShot: no eater and candy to fire");
        return;
    }
    RefPtr<PlayerConsumablePair> keptPair(pair);
    if (GameController* board = scene->getRealGameController()) board->updateScore(false);
    RefPtr<BaseShot> shot(dynamic_cast<BaseShot*>(eater->buildShotToFire(pair->getConsumable())));
    if (!shot) {
        CLSLOG("FireShot: the eaten candy gives no shot");
        return;
    }

    const PointF from = eater->getPosition();
    const float jump = jumpOf(eater.get());
    shot->setPosition(PointF(from.x, from.y + kShotLift + jump));
    level->addChild(shot.get(), kShotZ);

    RefArray* enemies = scene->getEnemiesOrderByDistance(from);
    if (enemies == nullptr || enemies->empty()) CLSLOG("NO ENEMIES FOUND I wondter why would that be");
    RefArray* targets = RefArray::create();
    // A running budget for choosing targets. With impact 5 and enemies needing 3 and 4 it goes 5,
    // 2, -2: both are chosen, the second for a partial hit, and the loop stops there.
    int left = shot->getImpactCaused();
    if (enemies != nullptr) {
        for (RefCounted* entry : *enemies) {
            if (left < 1) break;
            auto* candidate = dynamic_cast<PlayerDistancePair*>(entry);
            SkeletonCharacter* enemy = candidate != nullptr ? candidate->getPlayer() : nullptr;
            // An enemy at 0 shots may still be in the scene, fading out after an earlier hit; it
            // must not use up a target.
            if (enemy == nullptr || enemy->getShotsCount() == 0 || !enemy->getIsEventPropogationEnabled()) continue;
            targets->append(candidate);
            left -= enemy->getShotsCount();
        }
    }

    float angle = 0.0f;
    if (!targets->empty()) {
        const PointF impact = targets->atAs<PlayerDistancePair>(0)->getPlayer()->getImpactPosition();
        angle = angleTowards(impact.x - from.x, impact.y - from.y);
    }

    BasePlayStrategy* strategy = scene->getPlayStrategy();
    RefPtr<BasePlayStrategy> keptStrategy(strategy);
    ActionStep* lift = CallStep::create([keptStrategy, eater, jump, angle] {
        if (keptStrategy) keptStrategy->raiseEventOnGoodCharacterWithData(kShotStarted, nullptr);
        eater->setIsAttacking(true);
        eater->playAnimationLoop("attack", false);
        eater->runAction(ParallelStep::create(
            {MoveByStep::create(kLiftSeconds, PointF(0.0f, jump)), RotateToStep::create(kLiftSeconds, -angle)}));
    });

    std::vector<ActionStep*> flights;
    PointF start = from;
    for (RefCounted* entry : *targets) {
        flights.push_back(buildCandyAnimationForStartAtWithShotWithSceneWithConditionActionPair(
            static_cast<PlayerDistancePair*>(entry), start, shot.get(), scene, rule));
    }
    // With no target an empty delay stands in for the flights, so the eater still lifts and comes
    // back and the shot is still removed.
    if (flights.empty()) flights.push_back(DelayStep::create(0.0f));

    // A jumping eater is only turned upright and its position is left alone. Otherwise it returns
    // to its target position as read when this step runs, not where it stood when the shot was
    // fired.
    ActionStep* comeBack = CallStep::create([keptStrategy, eater, keptPair, scene] {
        if (eater->getIsJumping()) {
            eater->runAction(RotateToStep::create(kLiftSeconds, 0.0f));
        } else {
            eater->runAction(ParallelStep::create({MoveToStep::create(kLiftSeconds, eater->getCurrentTargetPosition()),
                                                   RotateToStep::create(kLiftSeconds, 0.0f)}));
        }
        // The reset waits 0.3 s, longer than the 0.2 s way down, so the eater has landed before
        // its attack state is cleared.
        eater->runAction(SequenceStep::create({DelayStep::create(kResetDelay), CallStep::create([keptStrategy, eater, keptPair] {
                                                   eater->setIsAttacking(false);
                                                   eater->setIsVictimOfOpponentsPower(false);
                                                   eater->resetCharacter();
                                                   if (keptStrategy)
                                                       keptStrategy->raiseEventOnGoodCharacterWithData(kShotFinished,
                                                                                                       nullptr);
                                               })}));
        // Both events go out when the eater starts to come back, alongside the first flight, so
        // listeners can't take the hits as done.
        const GameEventType afterShot = eater->onAfterShotFired();
        scene->raiseEventWithData(afterShot, keptPair.get());
        scene->raiseEventWithData(kAfterShotFired, keptPair.get());
    });

    // comeBack is a single call that takes no time, so the parallel step lasts as long as the
    // flights and the removal delay counts from the last hit.
    ActionStep* steps = SequenceStep::create({
        lift,
        DelayStep::create(kBeforeFadeIn),
        CallStep::create([shot] { shot->runAction(FadeInStep::create(kFadeInSeconds)); }),
        DelayStep::create(kFadeInSeconds),
        ParallelStep::create({SequenceStep::create(flights), comeBack}),
        DelayStep::create(kShotRemovalDelay),
        CallStep::create([shot] { shot->removeFromParent(true); }),
    });
    faceEnemyImpactedEnemies(pair, targets);
    // The shot is already a child of the level, so it is hidden here until its fade-in step.
    shot->setOpacity(0.0f);
    scene->raiseEventWithData(kBeforeShotFired, nullptr);
    level->runAction(steps);
}
