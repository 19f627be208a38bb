// Snow, rain or a clear sky drawn at random for a scene, the fire of shots
// and diamonds, and the star bursts of the result layers.
#include <gtest/gtest.h>

#include <cstdint>

#include "EffectsFixture.h"
#include "app/TessavonRandom.h"
#include "characters/particles/FireParticles.h"
#include "characters/particles/TessavonExplosion.h"
#include "characters/weather/RainFall.h"
#include "characters/weather/SnowFall.h"
#include "characters/weather/Weather.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"

namespace {

// Gives each test an empty layer under the scene, so that whatever an effect adds can be found as
// a child of that layer and is updated with the scene.
class WeatherAndParticles : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        layer_ = Layer::create();
        scene_->addChild(layer_);
    }
    void TearDown() override {
        // A test may install a source that refers to its own local variables. Those are gone by
        // now, so the source has to be replaced before anything draws again.
        TessavonRandom::setSource({});
        EffectsFixture::TearDown();
    }
    // The check on the count doesn't stop the test, and null comes back for a wrong count as well
    // as for a child of another type. Callers therefore assert on the result before they use it.
    ParticleSystem* onlyParticles() const {
        EXPECT_EQ(layer_->getChildrenCount(), 1u);
        return layer_->getChildrenCount() == 1 ? dynamic_cast<ParticleSystem*>(layer_->getChildren()[0]) : nullptr;
    }

    // Held by the scene as its child, not by this pointer.
    Layer* layer_ = nullptr;
};

TEST_F(WeatherAndParticles, TheDrawPicksSnowRainOrNothing) {
    struct Case {
        std::uint32_t draw;
        const char* image;  // null: nothing added
    };
    // The draw is reduced to three outcomes, so 3 starts again at snow, just as 0 does.
    const Case cases[] = {{0, SnowFall::kImage}, {1, RainFall::kImage}, {2, nullptr}, {3, SnowFall::kImage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        // Clears what the previous case added, since onlyParticles() accepts exactly one child.
        layer_->removeAllChildren();
        TessavonRandom::setSource([&c] { return c.draw; });
        Weather::addWeather(layer_);
        if (c.image == nullptr) {
            EXPECT_EQ(layer_->getChildrenCount(), 0u);
            continue;
        }
        ParticleSystem* weather = onlyParticles();
        ASSERT_NE(weather, nullptr);
        EXPECT_EQ(weather->getTexture(), c.image);
        EXPECT_EQ(weather->getLocalZOrder(), 11);
    }
    Weather::addWeather(nullptr);  // nothing to add to
}

// The seed fixes the sequence, so the counts are the same on every run. Each outcome is expected
// 1000 times in 3000 draws with a standard deviation of about 26, and the limits of 880 and 1120
// leave more than four deviations on either side.
TEST_F(WeatherAndParticles, OverManyScenesSnowRainAndAClearSkyComeAboutEquallyOften) {
    TessavonRandom::setSource(TessavonRandom::seededSource(20261226));
    int snow = 0, rain = 0, clear = 0;
    for (int i = 0; i < 3000; ++i) {
        // A fresh layer for each round lets a child count of zero mean a clear sky.
        Layer* layer = Layer::create();
        Weather::addWeather(layer);
        if (layer->getChildrenCount() == 0) {
            ++clear;
            continue;
        }
        const std::string& image = dynamic_cast<ParticleSystem*>(layer->getChildren()[0])->getTexture();
        snow += image == SnowFall::kImage ? 1 : 0;
        rain += image == RainFall::kImage ? 1 : 0;
    }
    // A system with some other picture would be counted nowhere and leave this sum short.
    EXPECT_EQ(snow + rain + clear, 3000);
    for (int count : {snow, rain, clear}) {
        EXPECT_GT(count, 880);
        EXPECT_LT(count, 1120);
    }
}

TEST_F(WeatherAndParticles, SnowHasSmallFlakesAndRainIsTheEnginesOwnRain) {
    ParticleSystem* snow = SnowFall::createIn(layer_);
    // The preset is never added to the layer. It only supplies the values that the snow must have
    // left untouched, while size, picture and z order are its own.
    ParticleSystem* preset = ParticleSystem::createSnow();
    EXPECT_EQ(snow->getStartSize(), 5.0f);
    EXPECT_EQ(snow->getStartSizeVar(), 2.0f);
    EXPECT_EQ(snow->getLife(), preset->getLife());
    EXPECT_EQ(snow->getEmissionRate(), preset->getEmissionRate());
    EXPECT_EQ(snow->getPosition(), preset->getPosition()) << "along the top edge";
    EXPECT_EQ(snow->getPosVar(), preset->getPosVar()) << "over the whole width";
    EXPECT_EQ(snow->getTexture(), "Assets/image/tessavon/particles/snow.png");

    ParticleSystem* rain = RainFall::createIn(layer_);
    ParticleSystem* rainPreset = ParticleSystem::createRain();
    EXPECT_EQ(rain->getStartSize(), rainPreset->getStartSize());
    EXPECT_EQ(rain->getGravity(), rainPreset->getGravity());
    EXPECT_EQ(rain->getSpeed(), rainPreset->getSpeed());
    EXPECT_EQ(rain->getTexture(), "Assets/image/tessavon/particles/rain.png");
    EXPECT_EQ(rain->getLocalZOrder(), 11);

    advance(3.0f);
    EXPECT_GT(snow->getParticleCount(), 0) << "it snows";
    EXPECT_GT(rain->getParticleCount(), 0) << "it rains";
    EXPECT_EQ(logLinesContaining("not found"), 0u);
    EXPECT_EQ(SnowFall::createIn(nullptr), nullptr);
    EXPECT_EQ(RainFall::createIn(nullptr), nullptr);
}

TEST_F(WeatherAndParticles, AFireBurnsAtItsPointWithTheTunedParameters) {
    ParticleSystem* fire = FireParticles::createInPositionZ(layer_, PointF(300, 120), 9);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getParent(), layer_);
    EXPECT_EQ(fire->getLocalZOrder(), 9);
    EXPECT_EQ(fire->getTexture(), "Assets/image/tessavon/particles/fire.png");
    EXPECT_EQ(fire->getPosition(), PointF(300, 120));
    // At 80 flames a second and about 3 s of life, some 240 burn at once, which stays under the
    // 250 particles allowed.
    EXPECT_EQ(fire->getEmissionRate(), 80.0f);
    EXPECT_EQ(fire->getPosVar(), PointF(20, 20));
    EXPECT_EQ(fire->getDuration(), -1.0f);
    EXPECT_EQ(fire->getTotalParticles(), 250);
    EXPECT_EQ(fire->getStartSize(), 54.0f);
    EXPECT_EQ(fire->getStartSizeVar(), 10.0f);
    EXPECT_EQ(fire->getEndSize(), 0.0f);
    EXPECT_EQ(fire->getEndSizeVar(), 0.0f);
    for (float spin : {fire->getStartSpin(), fire->getStartSpinVar(), fire->getEndSpin(), fire->getEndSpinVar()}) {
        EXPECT_EQ(spin, 0.0f);
    }
    EXPECT_EQ(fire->getLife(), 3.0f);
    EXPECT_EQ(fire->getLifeVar(), 0.25f);
    EXPECT_EQ(fire->getAngle(), 90.0f);
    EXPECT_EQ(fire->getAngleVar(), 10.0f);
    EXPECT_EQ(fire->getGravity(), PointF(0, 0));
    EXPECT_EQ(fire->getSpeed(), 60.0f);
    EXPECT_EQ(fire->getSpeedVar(), 20.0f);
    EXPECT_TRUE(fire->isAutoRemoveOnFinish());

    // Frame by frame: about 80 flames a second, all rising and shrinking.
    advance(1.0f);
    // The tolerance of 2 allows for the rounding that comes from emitting in whole frames.
    EXPECT_NEAR(fire->getEmittedCount(), 80, 2);
    for (const ParticleSystem::Particle& p : fire->getParticles()) {
        // With no gravity a flame keeps its direction, at most 10 degrees off vertical and at 40
        // or more units a second, so it can't sink.
        EXPECT_GT(p.velocity.y, 0.0f);
        EXPECT_LE(p.deltaSize, 0.0f);
        // A generous bound: a start offset of up to 20 plus one second at the top speed of 60 +
        // 20, as if a flame flew straight sideways.
        EXPECT_LE(std::abs(p.position.x), 20.0f + 60.0f + 20.0f);
    }
    advance(10.0f);
    EXPECT_TRUE(fire->isActive()) << "endless";
    EXPECT_LE(fire->getParticleCount(), 250);
    // Removal on finish is switched on, but an endless fire doesn't finish and so keeps its
    // parent.
    EXPECT_EQ(fire->getParent(), layer_);
    EXPECT_EQ(FireParticles::createInPositionZ(nullptr, PointF(), 0), nullptr);
}

TEST_F(WeatherAndParticles, AStarBurstIsShapedByItsArguments) {
    // After the layer and the position come the angle 60 and its variance 20, the gravity x 5 and
    // y -10, the 50 particles and the tag. The checks below tell these apart from the values that
    // are fixed for all bursts.
    ParticleSystem* burst = TessavonExplosion::createInWithPositionWithAngleWithAngleVarWithXGravityWithYGravityWithTotalParticles(
        layer_, PointF(400, 500), 60.0f, 20.0f, 5.0f, -10.0f, 50, 391122);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getParent(), layer_);
    EXPECT_EQ(burst->getLocalZOrder(), 11);
    EXPECT_EQ(burst->getTag(), 391122);
    EXPECT_EQ(burst->getTexture(), "Assets/image/tessavon/stars/center.png");
    EXPECT_EQ(burst->getTotalParticles(), 50);
    EXPECT_EQ(burst->getDuration(), 0.1f);
    EXPECT_EQ(burst->getEmitterMode(), ParticleSystem::Mode::Gravity);
    EXPECT_EQ(burst->getSpeed(), 500.0f);
    EXPECT_EQ(burst->getSpeedVar(), 100.0f);
    for (float accel : {burst->getRadialAccel(), burst->getRadialAccelVar(), burst->getTangentialAccel(),
                        burst->getTangentialAccelVar()}) {
        EXPECT_EQ(accel, 0.0f);
    }
    EXPECT_EQ(burst->getPosition(), PointF(400, 500));
    EXPECT_EQ(burst->getPosVar(), PointF(0, 0));
    EXPECT_EQ(burst->getScale(), 0.5f);
    EXPECT_EQ(burst->getStartSize(), 40.0f);
    EXPECT_EQ(burst->getStartSizeVar(), 10.0f);
    EXPECT_EQ(burst->getEndSize(), 15.0f);
    EXPECT_EQ(burst->getEndSizeVar(), 5.0f);
    // A base of 0 with a variance of 5 spreads the lives up to 5 s, so the stars go out one after
    // another. The frame limit in the next test rests on this.
    EXPECT_EQ(burst->getLife(), 0.0f);
    EXPECT_EQ(burst->getLifeVar(), 5.0f);
    // One frame at this rate would allow over 3000 stars, so the particle total is what limits the
    // burst and all 50 appear in the first frame.
    EXPECT_EQ(burst->getEmissionRate(), 200000.0f);
    EXPECT_EQ(burst->getGravity(), PointF(5, -10));
    EXPECT_EQ(burst->getStartSpin(), 20.0f);
    EXPECT_EQ(burst->getStartSpinVar(), 10.0f);
    EXPECT_EQ(burst->getEndSpin(), 10.0f);
    EXPECT_EQ(burst->getEndSpinVar(), 5.0f);
    EXPECT_EQ(burst->getAngle(), 60.0f);
    EXPECT_EQ(burst->getAngleVar(), 20.0f);
    EXPECT_EQ(burst->getStartColor(), Color4F(1.0f, 239.0f / 255.0f, 123.0f / 255.0f, 1.0f));
    EXPECT_EQ(burst->getStartColorVar(), Color4F(0, 0, 0, 0.5f));
    // The end alpha is 0 without variance, so a star has faded out completely when its life ends.
    EXPECT_EQ(burst->getEndColor(), Color4F(229.0f / 255.0f, 161.0f / 255.0f, 16.0f / 255.0f, 0.0f));
    EXPECT_EQ(burst->getEndColorVar(), Color4F(0, 0, 0, 0));
    EXPECT_TRUE(burst->isAutoRemoveOnFinish());
    EXPECT_EQ(TessavonExplosion::createInWithPositionWithAngleWithAngleVarWithXGravityWithYGravityWithTotalParticles(
                  nullptr, PointF(), 0, 0, 0, 0, 10, 1),
              nullptr);
}

TEST_F(WeatherAndParticles, FiftyStarsBurstInTheFirstFrameAndTheBurstRemovesItselfAfterTheLastDies) {
    TessavonExplosion::createInWithPositionWithAngleWithAngleVarWithXGravityWithYGravityWithTotalParticles(
        layer_, PointF(400, 500), 90.0f, 360.0f, 0.0f, -10.0f, 50, 391121);
    auto* burst = layer_->getChildByTagAs<ParticleSystem>(391121);
    ASSERT_NE(burst, nullptr);
    // The burst leaves the layer by itself, which would drop the last reference; the test still
    // reads its counters after that.
    burst->retain();
    tick(1);
    EXPECT_EQ(burst->getEmittedCount(), 50) << "all at once";
    advance(0.1f);
    // At least 50, not exactly: lives start near 0, so a star can die within the 0.1 s and make
    // room for another.
    EXPECT_GE(burst->getEmittedCount(), 50);
    tick(2);
    EXPECT_FALSE(burst->isActive()) << "its 0.1 s are over";
    const int emitted = burst->getEmittedCount();
    int frames = 0;
    // The cap of 360 frames makes a burst that never goes away fail the check below instead of
    // hanging the test.
    while (layer_->getChildByTag(391121) != nullptr && frames < 6 * 60) {
        EXPECT_GT(burst->getParticleCount(), 0) << "gone only once the last star has died";
        tick(1);
        ++frames;
    }
    EXPECT_EQ(layer_->getChildByTag(391121), nullptr);
    // Five seconds at 60 frames each, plus one frame for rounding.
    EXPECT_LE(frames, 5 * 60 + 1) << "no star lives longer than 5 s";
    EXPECT_EQ(burst->getParticleCount(), 0);
    EXPECT_EQ(burst->getEmittedCount(), emitted) << "nothing more after its 0.1 s";
    burst->release();
}

}  // namespace
