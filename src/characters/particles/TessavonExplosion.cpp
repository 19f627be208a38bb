/*
 * Sets up a short gravity-mode burst whose size, speed and colours are fixed here while the caller
 * chooses direction, gravity, particle count and tag, then adds it to the parent and returns it.
 */
#include "characters/particles/TessavonExplosion.h"

#include "engine/ParticleSystem.h"

ParticleSystem* TessavonExplosion::createInWithPositionWithAngleWithAngleVarWithXGravityWithYGravityWithTotalParticles(
    SceneNode* parent, const PointF& position, float angle, float angleVar, float xGravity, float yGravity,
    int totalParticles, int tag) {
    if (parent == nullptr) return nullptr;
    ParticleSystem* burst = ParticleSystem::createExplosion(totalParticles);
    if (burst == nullptr) return nullptr;
    burst->setTexture(kImage);
    // At the emission rate set below, 0.1 s has room for 200000 * 0.1 = 20000 particles, so a
    // smaller totalParticles is what limits the burst.
    burst->setDuration(0.1f);
    burst->setEmitterMode(ParticleSystem::Mode::Gravity);
    burst->setSpeed(500.0f);
    burst->setSpeedVar(100.0f);
    burst->setRadialAccel(0.0f);
    burst->setRadialAccelVar(0.0f);
    burst->setTangentialAccel(0.0f);
    burst->setTangentialAccelVar(0.0f);
    burst->setPosition(position);
    burst->setPosVar(PointF(0.0f, 0.0f));
    burst->setScale(0.5f);
    burst->setStartSize(40.0f);
    burst->setStartSizeVar(10.0f);
    burst->setEndSize(15.0f);
    burst->setEndSizeVar(5.0f);
    burst->setLife(0.0f);
    burst->setLifeVar(5.0f);  // each particle lives between 0 and 5 s
    burst->setEmissionRate(200000.0f);  // all of them in the first frame
    burst->setGravity(PointF(xGravity, yGravity));
    burst->setStartSpin(20.0f);
    burst->setStartSpinVar(10.0f);
    burst->setEndSpin(10.0f);
    burst->setEndSpinVar(5.0f);
    burst->setAngle(angle);
    burst->setAngleVar(angleVar);
    burst->setStartColor(Color4F(1.0f, 239.0f / 255.0f, 123.0f / 255.0f, 1.0f));
    // Alpha starts at 1 +/- 0.5 and ends at 0 with no variance, so the stars fade away instead of
    // vanishing at full strength.
    burst->setStartColorVar(Color4F(0.0f, 0.0f, 0.0f, 0.5f));
    burst->setEndColor(Color4F(229.0f / 255.0f, 161.0f / 255.0f, 16.0f / 255.0f, 0.0f));
    burst->setEndColorVar(Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    burst->setAutoRemoveOnFinish(true);
    burst->setTag(tag);
    parent->addChild(burst, 11);
    return burst;
}
