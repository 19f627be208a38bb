/*
 * Builds one endless fire emitter, attaches it to the given parent at the caller's z and hands it
 * back, or returns null when there is no parent or no emitter could be made.
 */
#include "characters/particles/FireParticles.h"

#include "engine/ParticleSystem.h"

ParticleSystem* FireParticles::createInPositionZ(SceneNode* parent, const PointF& position, int z) {
    if (parent == nullptr) return nullptr;
    ParticleSystem* fire = ParticleSystem::createFire();
    if (fire == nullptr) return nullptr;
    fire->setTexture(kImage);
    fire->setPosition(position);
    fire->setEmissionRate(80.0f);
    fire->setPosVar(PointF(20.0f, 20.0f));
    fire->setDuration(ParticleSystem::kDurationInfinity);
    // With 80 born a second and a life of about 3 s, some 240 are alive at once, just under this
    // cap.
    fire->setTotalParticles(250);
    fire->setStartSize(54.0f);
    fire->setStartSizeVar(10.0f);
    fire->setEndSize(0.0f);
    fire->setEndSizeVar(0.0f);
    fire->setStartSpin(0.0f);
    fire->setStartSpinVar(0.0f);
    fire->setEndSpin(0.0f);
    fire->setEndSpinVar(0.0f);
    fire->setLife(3.0f);
    fire->setLifeVar(0.25f);
    fire->setAngle(90.0f);
    fire->setAngleVar(10.0f);
    fire->setGravity(PointF(0.0f, 0.0f));
    fire->setSpeed(60.0f);
    fire->setSpeedVar(20.0f);
    fire->setAutoRemoveOnFinish(true);
    parent->addChild(fire, z);
    return fire;
}
