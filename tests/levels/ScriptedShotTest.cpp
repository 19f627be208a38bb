// The scripted shot: the hero fires the candy it ate at the level's enemies,
// nearest first, as many as the shot's impact reaches, on a fixed timeline.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "app/TessavonJson.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "characters/consumables/PlayerConsumablePair.h"
#include "characters/events/BaseEventHandler.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powerups/BasePowerUp.h"
#include "characters/shots/BaseShot.h"
#include "engine/SceneDirector.h"
#include "engine/SkeletonAnimator.h"
#include "levels/GameLevel.h"
#include "levels/executors/FireShotExecutor.h"
#include "levels/rules/ConditionEvaluators.h"

namespace {

// A power-up whose shots hit with the given impact; `shots` of them.
class TestPowerUp : public BasePowerUp {
public:
    static TestPowerUp* create(int impact, int shots) {
        TestPowerUp* power = makeAutoreleased<TestPowerUp>();
        power->impact_ = impact;
        power->shots_ = shots;
        return power;
    }
    Shot* buildShotToFire(Consumable* consumable) override {
        Shot* shot = BasePowerUp::buildShotToFire(consumable);
        // The base class may build no shot; the null is then handed on without an impact.
        if (shot != nullptr) shot->setImpactCaused(impact_);
        return shot;
    }
    // The count has to drop before hasMoreShots is asked: with 1 shot it goes to 0, which is how
    // the last shot is known.
    void onAfterShotFired() override { --shots_; }
    bool hasMoreShots() override { return shots_ > 0; }

private:
    int impact_ = 1;
    int shots_ = 1;
};

// Notes the character events 11 and 14 the hero receives, with the time.
class ShotListener : public BaseEventHandler {
public:
    static ShotListener* create(std::vector<std::pair<int, double>>* heard) {
        ShotListener* power = makeAutoreleased<ShotListener>();
        // The vector stays owned by the caller and has to outlive this listener.
        power->heard_ = heard;
        power->addApplicableEvent(kShotStarted);
        power->addApplicableEvent(kShotFinished);
        return power;
    }
    void applyOnEventWithContext(TessavonEvent* event, EventContext*) override {
        // Seconds on the director's clock, the same scale as now(), so that start can be
        // subtracted from them.
        heard_->emplace_back(static_cast<int>(event->getType()),
                             SceneDirector::getInstance()->getTotalTimeMicros() / 1e6);
    }

private:
    std::vector<std::pair<int, double>>* heard_ = nullptr;
};

// The checks allow two frames, about 0.033 s, because a timed step can only be seen at a frame.
constexpr double kFrame = 1.0 / 60.0;

class ScriptedShot : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // One walking layer: no board, so no bad character of its own.
        stage("OneLayer", false);
        // Replaces the level's rules by two. The first fires the shot and raises kCandyHitEnemy
        // for hits; the second records the four events of a shot, so that recordedEvents() gives
        // their order.
        level_->setConditionEvaluators(ConditionEvaluators::create()->initWithConditionActionPairs(
            TessavonJson::buildConditionActionPairs(json::parse(R"([
                {"condition": {"name": "OnEvent", "eventName": "kFireShot"},
                 "action": {"name": "FireShot", "raiseEvent": "kCandyHitEnemy"}},
                {"condition": {"name": "OnEvent", "eventName": "kBeforeShotFired",
                               "gameEvents": ["kAfterShotFired", "kPowerUpConsumed", "kCandyHitEnemy"]},
                 "action": {"name": "Record"}}])"))));
        // Has to follow setConditionEvaluators, since it puts recorders on the rules the level has
        // at that moment.
        recordRules(level_);
        hero = level_->getHero();
        ASSERT_NE(hero, nullptr);
        hero->addPower(ShotListener::create(&heard));
        // The hero returns to its current target position after the shot, so this is set to where
        // it stands.
        hero->setCurrentTargetPosition(hero->getPosition());
        // The layer's cell (3, 1) is first converted to the level's grid, which the tile lookup
        // works in.
        candy = level_->findTileForLocation(level_->getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(PointF(3, 1), 0));
        ASSERT_NE(candy, nullptr);
    }

    // An enemy on a cell of the hero's row in layer 0 that needs `shots` hits.
    SkeletonCharacter* target(const std::string& name, float column, int shots) {
        SkeletonCharacter* character = enemy(name, 0, PointF(column, 1));
        character->setShotsCount(shots);
        character->setTotalShotsCount(shots);
        // Without this the character is passed over as a target, as the test of Asleep shows.
        character->setIsEventPropogationEnabled(true);
        return character;
    }

    void fire(int impact, int shots = 3) {
        hero->setCurrentPowerUp(TestPowerUp::create(impact, shots));
        // Read before the event is raised, so all measured times count from the shot's first step.
        // The power-up is already in place by then, as the event fires at once.
        start = now();
        level_->raiseEventWithData(kFireShot,
                                   PlayerConsumablePair::create()->initWithPlayerWithConsumable(hero, candy));
    }

    double now() const { return director()->getTotalTimeMicros() / 1e6; }

    BaseShot* shotOnLevel() {
        // Gives the first shot among the level's children, or null, so the tests also use it to
        // see that the shot has left.
        for (SceneNode* child : level_->getChildren())
            if (auto* shot = dynamic_cast<BaseShot*>(child)) return shot;
        return nullptr;
    }

    // Steps frame by frame until `done` holds; the time since the shot, or -1.
    template <class Done>
    double secondsUntil(Done done, double limit = 5.0) {
        while (!done() && now() - start < limit) tick();
        // Asked once more because the loop also ends at the limit; -1 then lies far from any
        // expected time and fails the check.
        return done() ? now() - start : -1.0;
    }

    SkeletonCharacter* hero = nullptr;
    BaseConsumable* candy = nullptr;
    std::vector<std::pair<int, double>> heard;
    double start = 0.0;
};

// The impact of 3 is spent in order of distance: 2 on A, 1 on B, nothing left for C.
TEST_F(ScriptedShot, ImpactThreeAgainstEnemiesNeedingTwoOneAndOneHitsTheFirstTwoOnTheTimeline) {
    SkeletonCharacter* a = target("A", 2, 2);
    SkeletonCharacter* b = target("B", 4, 1);
    SkeletonCharacter* c = target("C", 5, 1);
    const PointF from = hero->getPosition();
    // The shot covers 2000 units a second, so 400 units take 0.2 s. The second leg is measured
    // from A, not from the hero.
    const float t1 = std::fabs(from.x - a->getImpactPosition().x) / 2000.0f;
    const float t2 = std::fabs(a->getImpactPosition().x - b->getImpactPosition().x) / 2000.0f;
    fire(3);
    EXPECT_EQ(recordedEvents(), std::vector<GameEventType>{kBeforeShotFired});
    BaseShot* shot = shotOnLevel();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getLocalZOrder(), 15);
    // The shot is on the level at once but still invisible; it fades in later.
    EXPECT_EQ(shot->getOpacity(), 0);
    EXPECT_FALSE(hero->getCharacterNode() != nullptr && hero->getCharacterNode()->getScaleX() < 0)
        << "the first target lies to the right";

    const double firstHit = secondsUntil([&] { return a->getShotsCount() < 2; });
    // The flight starts 0.6 s after the event, and t1 is added for the way to A.
    EXPECT_NEAR(firstHit, 0.6 + t1, 2 * kFrame);
    EXPECT_EQ(a->getShotsCount(), 0) << "A takes the 2 hits it needs at once";
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0].first, kShotStarted);
    EXPECT_NEAR(heard[0].second - start, 0.0, 2 * kFrame);

    const double secondHit = secondsUntil([&] { return b->getShotsCount() < 1; });
    // Besides the two flights, 0.05 s more pass between the hit on A and the hit on B.
    EXPECT_NEAR(secondHit, 0.65 + t1 + t2, 2 * kFrame);
    EXPECT_EQ(shot->getImpactCaused(), 0);
    // A loses two shots in one blow and so counts as one hit: the two kCandyHitEnemy are one for A
    // and one for B.
    EXPECT_EQ(recordedEvents(),
              (std::vector<GameEventType>{kBeforeShotFired, kAfterShotFired, kCandyHitEnemy, kCandyHitEnemy}))
        << "the power-up has shots left: no kPowerUpConsumed before 23; the rule's event once per hit";

    // Nothing is stepped since the second hit, so the finish at 0.85 s must have come before it.
    // That needs t1 + t2 of about 0.2 s or more; enemies set closer together would break this
    // check.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].first, kShotFinished);
    EXPECT_NEAR(heard[1].second - start, 0.85, 2 * kFrame);
    EXPECT_FALSE(hero->getIsAttacking());

    const double gone = secondsUntil([&] { return shotOnLevel() == nullptr; });
    // The shot leaves 1.0 s after its last hit, not after its launch.
    EXPECT_NEAR(gone, secondHit + 1.0, 2 * kFrame);
    EXPECT_EQ(c->getShotsCount(), 1) << "C is not reached";
    advance(2.1f);
    EXPECT_EQ(a->getRootNode()->getParent(), nullptr) << "A and B faded out and left the level";
    EXPECT_EQ(b->getRootNode()->getParent(), nullptr);
    EXPECT_NE(c->getRootNode()->getParent(), nullptr);
}

TEST_F(ScriptedShot, ImpactOneHitsOnlyTheNearerOfTwoOneShotEnemies) {
    SkeletonCharacter* near = target("Near", 2, 1);
    SkeletonCharacter* far = target("Far", 4, 1);
    // One hit is enough for the nearer enemy and uses up the impact, so the farther one keeps its
    // shot.
    fire(1);
    advance(2.0f);
    EXPECT_EQ(near->getShotsCount(), 0);
    EXPECT_EQ(far->getShotsCount(), 1);
}

TEST_F(ScriptedShot, ImpactFiveAgainstOneEnemyNeedingTwoLeavesThreeAndRemovesIt) {
    SkeletonCharacter* boss = target("Boss", 3, 2);
    fire(5);
    BaseShot* shot = shotOnLevel();
    ASSERT_NE(shot, nullptr);
    // Holds the shot so that its impact can still be read after the hit, whatever the level does
    // with it.
    RefPtr<BaseShot> kept(shot);
    secondsUntil([&] { return boss->getShotsCount() < 2; });
    EXPECT_EQ(boss->getShotsCount(), 0);
    // 5 less the 2 hits the boss needed; what is left over is not taken from it.
    EXPECT_EQ(shot->getImpactCaused(), 3);
    // The two steps, 1.9 s and 0.2 s, bracket the removal at about 2 s after the hit.
    advance(1.9f);
    EXPECT_NE(boss->getRootNode()->getParent(), nullptr) << "still fading";
    advance(0.2f);
    EXPECT_EQ(boss->getRootNode()->getParent(), nullptr);
}

TEST_F(ScriptedShot, EnemiesWithoutShotsOrWithPropagationOffAreNeverTargets) {
    SkeletonCharacter* spent = target("Spent", 1, 0);
    SkeletonCharacter* asleep = target("Asleep", 2, 1);
    // Turned off after target(), which turns it on.
    asleep->setIsEventPropogationEnabled(false);
    SkeletonCharacter* awake = target("Awake", 4, 1);
    // With an impact of 1, only the first target can be hit. Awake stands farthest along the row,
    // so its loss shows that the other two were skipped.
    fire(1);
    advance(2.0f);
    EXPECT_EQ(asleep->getShotsCount(), 1);
    EXPECT_EQ(awake->getShotsCount(), 0);
    EXPECT_EQ(spent->getShotsCount(), 0);
}

TEST_F(ScriptedShot, TheLastShotOfAPowerUpRaisesPowerUpConsumedBeforeAfterShotFired) {
    target("A", 2, 5);
    fire(1, 1);
    // Ends at 0.6 s, before the flight can reach A, so no kCandyHitEnemy is in the list yet.
    advance(0.6f);
    EXPECT_EQ(recordedEvents(), (std::vector<GameEventType>{kBeforeShotFired, kPowerUpConsumed, kAfterShotFired}));
}

TEST_F(ScriptedShot, WithoutEnemiesTheHeroStillLiftsAndReturnsAndEveryEventIsRaised) {
    clearLog();
    fire(1);
    // The text has to match the logged line letter for letter.
    EXPECT_TRUE(logged("NO ENEMIES FOUND I wondter why would that be"));
    advance(0.3f);
    EXPECT_FLOAT_EQ(hero->getRootNode()->getRotation(), 0.0f) << "no target: no turn";
    advance(1.5f);
    // No kCandyHitEnemy, as nothing was hit; the other events do not depend on a target.
    EXPECT_EQ(recordedEvents(), (std::vector<GameEventType>{kBeforeShotFired, kAfterShotFired}));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, kShotStarted);
    EXPECT_EQ(heard[1].first, kShotFinished);
    EXPECT_EQ(hero->getPosition(), hero->getCurrentTargetPosition()) << "the hero is back where it stood";
    EXPECT_EQ(shotOnLevel(), nullptr) << "the shot goes 1.0 s after its fade-in";
}

TEST_F(ScriptedShot, TheHeroFacesATargetToItsLeftAndTurnsTowardsIt) {
    hero->getRootNode()->setPosition(cellPoint(0, PointF(4, 1)));
    // Set again as in SetUp, because the hero was moved and would otherwise return to its old
    // place.
    hero->setCurrentTargetPosition(hero->getPosition());
    target("Behind", 1, 1);
    fire(1);
    ASSERT_NE(hero->getCharacterNode(), nullptr);
    // Checked without a step: the hero is flipped as soon as the event is raised.
    EXPECT_LT(hero->getCharacterNode()->getScaleX(), 0.0f) << "flipped towards the left";
    advance(0.25f);
    EXPECT_GT(hero->getRootNode()->getPositionY(), cellPoint(0, PointF(4, 1)).y) << "lifted";
}

// Needs no level, since the angle depends on the two offsets alone. It stays between -90 and 90:
// up and left (-50, 50) gives -45, not 135, as the side is shown by flipping the hero. For (0, 0)
// the result must be 0, where a plain division would give NaN.
TEST(ScriptedShotAngle, IsTheTargetsDirectionInDegreesAndNinetyStraightUpOrDown) {
    struct Case {
        const char* name;
        float dx, dy, degrees;
    };
    for (const Case& c : {Case{"straight above", 0, 120, 90}, Case{"straight below", 0, -40, -90},
                          Case{"the eater's own point", 0, 0, 0}, Case{"up and right", 50, 50, 45},
                          Case{"up and left", -50, 50, -45}, Case{"level to the left", -80, 0, 0}}) {
        const float angle = FireShotExecutor::angleTowards(c.dx, c.dy);
        EXPECT_FALSE(std::isnan(angle)) << c.name;
        EXPECT_NEAR(angle, c.degrees, 1e-3) << c.name;
    }
}

TEST_F(ScriptedShot, ATargetStraightAboveFliesForItsHeightAndTurnsTheHeroANinetyDegrees) {
    SkeletonCharacter* above = target("Above", 0, 1);
    // Moved from its cell to the hero's own x, so the horizontal distance is 0 and a flight time
    // taken from x alone would be 0.
    above->getRootNode()->setPosition(PointF(hero->getPosition().x, hero->getPosition().y + 400));
    // The height is used instead, with 50 added: an impact point 400 above the hero gives 450 /
    // 2000 = 0.225 s.
    const float flight = std::fabs(hero->getPosition().y - (above->getImpactPosition().y + 50)) / 2000.0f;
    fire(1);
    advance(0.25f);
    // angleTowards gives 90 for straight up; the node's rotation is the negative of that.
    EXPECT_NEAR(hero->getRootNode()->getRotation(), -90.0f, 1e-3);
    const double hit = secondsUntil([&] { return above->getShotsCount() < 1; });
    EXPECT_NEAR(hit, 0.6 + flight, 2 * kFrame);
}

}  // namespace
