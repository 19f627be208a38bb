#pragma once
#include "engine/Geometry.h"
#include "levels/executors/BaseActionExecutor.h"

class ActionStep;
class BaseShot;
class PlayerConsumablePair;
class PlayerDistancePair;
class RefArray;

// The hero fires the candy it has just eaten (the data, a
// PlayerConsumablePair) at the level's enemies, nearest first, as many as the
// shot's impact can hit. Timeline from the start: the hero lifts and turns
// (0.2 s); the shot fades in at 0.5 s; at 0.55 s the flights start one after
// the other and the hero comes back down (reset at 0.85 s); each flight ends
// with its hit; the shot goes 1.0 s after the last. An enemy left without
// shots fades out over 2.0 s and leaves the level. Nothing is kept between
// runs: two shots in flight are independent.
class FireShotExecutor : public BaseActionExecutor {
public:
    static constexpr float kShotLift = 50.0f;
    static constexpr int kShotZ = 15;
    static constexpr float kFlightSpeed = 2000.0f;
    static constexpr float kDegreesPerRadian = 57.29578f;
    static constexpr float kLiftSeconds = 0.2f;
    static constexpr float kBeforeFadeIn = 0.5f;
    static constexpr float kFadeInSeconds = 0.05f;
    static constexpr float kResetDelay = 0.3f;
    static constexpr float kShotRemovalDelay = 1.0f;
    static constexpr float kEnemyFadeOut = 2.0f;

    static FireShotExecutor* create() { return makeAutoreleased<FireShotExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
    // One flight from `start` to the target and its hit; `start` becomes the
    // flight's end, where the next flight begins.
    virtual ActionStep* buildCandyAnimationForStartAtWithShotWithSceneWithConditionActionPair(
        PlayerDistancePair* target, PointF& start, BaseShot* shot, GameScene* scene, ConditionActionPair* rule);
    // The eater faces the first target.
    virtual void faceEnemyImpactedEnemies(PlayerConsumablePair* pair, RefArray* targets);

    // The hero's turn towards a target (dx, dy) away, in degrees; straight
    // above or below is +-90, the eater's own point 0.
    static float angleTowards(float dx, float dy);
};
