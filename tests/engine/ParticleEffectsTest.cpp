// Particle systems on the stepped clock: emission, lifetimes, motion and
// self-removal, with the parameters the game's effects set.
#include <gtest/gtest.h>

#include <cstdlib>

#include "NodeTestScene.h"
#include "engine/NodeTreeDump.h"
#include "engine/ParticleSystem.h"

namespace {

// Adds a fixed random seed and a one-particle system to the scene fixture, so that a test can
// follow a single particle at index 0.
class ParticleEffects : public NodeTestScene {
protected:
    void SetUp() override {
        NodeTestScene::SetUp();
        std::srand(7);
    }
    // One particle at a time, no variance, living `life` seconds.
    ParticleSystem* single(float life) {
        ParticleSystem* p = ParticleSystem::create(1);
        // At 1000 per second a step of 1/60 s is due about 16 particles, so the single slot is
        // filled in the first frame.
        p->setEmissionRate(1000.0f);
        p->setLife(life);
        p->setDuration(ParticleSystem::kDurationInfinity);
        scene_->addChild(p);
        return p;
    }
};

TEST_F(ParticleEffects, AnExplosionBurstsAllItsParticlesAndRemovesItselfAfterTheLastDies) {
    ParticleSystem* burst = ParticleSystem::createExplosion(50);
    ASSERT_NE(burst, nullptr);
    // What the game's explosion sets.
    burst->setDuration(0.1f);
    burst->setLife(0.0f);
    burst->setLifeVar(5.0f);
    // 200000 per second is over 3300 for one frame of 1/60 s, far above the 50 slots, so a single
    // tick can fill the system.
    burst->setEmissionRate(200000.0f);
    burst->setGravity(PointF(0.0f, -300.0f));
    burst->setTag(77);
    scene_->addChild(burst, 11);
    tick(1);
    // Those drawn a life of 0 die at once and are replaced while the burst lasts.
    EXPECT_GE(burst->getEmittedCount(), 50) << "all at once";
    EXPECT_GT(burst->getParticleCount(), 10);
    EXPECT_LE(burst->getParticleCount(), 50);
    advance(0.1f);
    int emitted = burst->getEmittedCount();
    tick(1);
    EXPECT_EQ(burst->getEmittedCount(), emitted) << "nothing after 0.1 s";
    EXPECT_FALSE(burst->isActive());
    int frames = 0;
    // The system takes itself out of the scene, so the loop looks it up by tag before touching
    // `burst`, which may no longer exist. The limit of 600 frames makes a system that never leaves
    // fail the test instead of hanging it.
    while (scene_->getChildByTag(77) != nullptr && frames < 600) {
        EXPECT_GT(burst->getParticleCount(), 0) << "still shown while particles live";
        tick(1);
        ++frames;
    }
    EXPECT_EQ(scene_->getChildByTag(77), nullptr);
    EXPECT_LE(frames, 5 * 60) << "no particle outlives 5 s";
}

TEST_F(ParticleEffects, TheTotalCountCapsLiveParticlesAndAStoppedSystemRunsOut) {
    ParticleSystem* fire = ParticleSystem::createFire();
    fire->setTotalParticles(20);
    fire->setEmissionRate(1000.0f);
    fire->setLife(2.0f);
    fire->setLifeVar(0.0f);
    // The calls on `fire` after its last particle has died need the system to stay in the scene.
    fire->setAutoRemoveOnFinish(false);
    scene_->addChild(fire);
    // One second at this rate would be 1000 particles. Lives of 2 s keep the first 20 in their
    // slots, so nothing more may be emitted.
    advance(1.0f);
    EXPECT_EQ(fire->getParticleCount(), 20);
    EXPECT_EQ(fire->getEmittedCount(), 20) << "no burst builds up while it is full";
    fire->stopSystem();
    advance(2.1f);
    EXPECT_EQ(fire->getParticleCount(), 0);
    EXPECT_EQ(fire->getParent(), scene_) << "kept without auto-removal";
    fire->resetSystem();
    tick(2);
    EXPECT_GT(fire->getParticleCount(), 0);
}

TEST_F(ParticleEffects, ParticleCountsAreBounded) {
    EXPECT_EQ(ParticleSystem::create(-1), nullptr) << "a negative count makes no system";
    ParticleSystem* huge = ParticleSystem::create(250000);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->getTotalParticles(), 100000) << "one system reserves room for at most 100,000";
    // Creation refuses a negative count, while the setter clamps it to 0 and keeps the system.
    huge->setTotalParticles(-5);
    EXPECT_EQ(huge->getTotalParticles(), 0);
}

TEST_F(ParticleEffects, EmissionFollowsTheRateUntilTheDurationEnds) {
    ParticleSystem* p = ParticleSystem::create(1000);
    p->setEmissionRate(80.0f);
    p->setLife(10.0f);
    p->setDuration(0.5f);
    scene_->addChild(p);
    // 80 per second for 0.5 s gives 40, with one particle of slack for frame rounding. Lives of 10
    // s and 1000 slots keep deaths and the cap out of the count.
    advance(0.5f);
    EXPECT_NEAR(p->getEmittedCount(), 40, 1);
    advance(1.0f);
    EXPECT_NEAR(p->getEmittedCount(), 40, 1);
    EXPECT_FALSE(p->isActive());
}

TEST_F(ParticleEffects, GravityAcceleratesAndSizeAndColourRunFromStartToEnd) {
    ParticleSystem* p = single(1.0f);
    p->setGravity(PointF(0.0f, -100.0f));
    p->setStartSize(40.0f);
    p->setEndSize(10.0f);
    p->setStartColor(Color4F(1, 0, 0, 1));
    p->setEndColor(Color4F(0, 0, 1, 0));
    tick(1);
    // With the tick before it this makes 31 steps, 31/60 = 0.517 s of life. Velocity is then -100
    // * 0.517 = -51.7, size is 40 - 30 * 0.517 = 24.5, and each changing colour channel is about
    // halfway.
    advance(0.5f);
    ASSERT_EQ(p->getParticleCount(), 1);
    const ParticleSystem::Particle& q = p->getParticles()[0];
    EXPECT_NEAR(q.velocity.y, -51.7f, 0.5f);
    // The speed after step k is k * 100/60. Summed for k = 1 to 31 over steps of 1/60 s, that is
    // 496 * 100 / 3600 = 13.8 downwards.
    EXPECT_NEAR(q.position.y, -13.8f, 0.6f);
    EXPECT_EQ(q.position.x, 0.0f);
    EXPECT_NEAR(q.size, 24.5f, 0.6f);
    EXPECT_NEAR(q.color.r, 0.49f, 0.02f);
    EXPECT_NEAR(q.color.b, 0.51f, 0.02f);
    EXPECT_NEAR(q.color.a, 0.49f, 0.02f);
}

TEST_F(ParticleEffects, RadialAndTangentialAccelerationsActAroundTheEmitter) {
    ParticleSystem* p = single(10.0f);
    p->setPosVar(PointF(100.0f, 0.0f));  // born somewhere on the x axis
    p->setRadialAccel(-50.0f);           // pulled back towards the origin
    p->setTangentialAccel(30.0f);        // and turned counter-clockwise
    tick(1);
    ASSERT_EQ(p->getParticleCount(), 1);
    float x0 = p->getParticles()[0].position.x;
    advance(0.5f);
    const ParticleSystem::Particle& q = p->getParticles()[0];
    // The particle may be born on either side of the origin. Counter-clockwise means up on the
    // right and down on the left, so multiplying by the side lets one pair of checks serve both.
    float side = x0 > 0 ? 1.0f : -1.0f;
    EXPECT_LT(q.velocity.x * side, 0.0f) << "moves towards the origin";
    EXPECT_GT(q.velocity.y * side, 0.0f) << "turns counter-clockwise";
}

TEST_F(ParticleEffects, NothingHappensWhilePausedAndMissingImagesAreRefused) {
    ParticleSystem* p = single(1.0f);
    director()->pause();
    tick(30);
    EXPECT_EQ(p->getEmittedCount(), 0);
    director()->resume();

    EXPECT_FALSE(p->setTexture("Assets/image/tessavon/particles/snow.png"));
    EXPECT_EQ(logLinesTagged("ParticleSystem"), 1u);
    image("Assets/image/tessavon/particles/snow.png", SizeF(16, 16));
    EXPECT_TRUE(p->setTexture("Assets/image/tessavon/particles/snow.png"));
    tick(1);
    EXPECT_EQ(NodeTreeDump::describeNode(p),
              "ParticleSystem name=\"\" tag=-1 pos=(0,0) size=(0,0) visible "
              "texture=\"Assets/image/tessavon/particles/snow.png\" particles=1/1 active");
}

TEST_F(ParticleEffects, SnowAndRainFallFromTheTopEdgeOverTheWholeWidth) {
    for (bool snow : {true, false}) {
        SCOPED_TRACE(snow ? "snow" : "rain");
        ParticleSystem* weather = snow ? ParticleSystem::createSnow() : ParticleSystem::createRain();
        scene_->addChild(weather, 11);
        EXPECT_EQ(weather->getDuration(), ParticleSystem::kDurationInfinity);
        advance(3.0f);
        ASSERT_GT(weather->getParticleCount(), 5);
        // Both start at the opposite edge, so the first particle replaces them.
        float left = kWinWidth, right = 0.0f;
        for (const auto& q : weather->getParticles()) {
            // Particle positions are relative to the system and must be converted before they are
            // compared with the window's edges.
            PointF world = weather->toWorldSpace(q.position);
            left = std::min(left, world.x);
            right = std::max(right, world.x);
            EXPECT_LT(q.velocity.y, 0.0f);
            EXPECT_GT(world.y, kWinHeight - 500.0f);
        }
        EXPECT_GE(left, -60.0f);  // the wind drifts a little
        EXPECT_LE(right, kWinWidth + 60.0f);
        EXPECT_GT(right - left, kWinWidth / 3.0f) << "spread over the width";
    }
}

}  // namespace
