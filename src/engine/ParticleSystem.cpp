/*
 * Simulates a particle emitter on the CPU. `init` sets the particle cap and schedules updates;
 * each `update` then turns elapsed time into births through `emitOne`, ages and moves the live
 * particles, and finally checks whether the finished node should leave its parent. A particle
 * draws its random values once, at birth, and stores rates of change per second, so the per-frame
 * work is plain addition. The presets only fill in parameters on a system made by `create`, and
 * they return null when that fails.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/AndroidLog.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/SceneDirector.h"

namespace {
const char* kTag = "ParticleSystem";
constexpr int kMostParticles = 100000;  // a bound on what one system reserves

// Both ends are reachable: a `rand` result of 0 gives -1 and RAND_MAX gives 1.
float minusOneToOne() { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) * 2.0f - 1.0f; }

float clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

// Each channel takes its own random draw, so a variance shifts the hue and not just the
// brightness. The clamp keeps a start of 0.9 with variance 0.5 from going above 1.
Color4F drawColor(const Color4F& c, const Color4F& var) {
    return Color4F(clamp01(c.r + var.r * minusOneToOne()), clamp01(c.g + var.g * minusOneToOne()),
                   clamp01(c.b + var.b * minusOneToOne()), clamp01(c.a + var.a * minusOneToOne()));
}

// The presets start from this: a window-wide band at the top edge.
void fallFromTheTop(ParticleSystem* p) {
    SizeF win = SceneDirector::getInstance()->getWinSize();
    // Half the width as both centre and variance covers the full width: at 960 wide, x runs from
    // 480 - 480 = 0 to 480 + 480 = 960. The 10 extra points of height put births just above the
    // top edge.
    p->setPosition(PointF(win.width / 2.0f, win.height + 10.0f));
    p->setPosVar(PointF(win.width / 2.0f, 0.0f));
    p->setAngle(-90.0f);
    p->setAngleVar(5.0f);
    p->setDuration(ParticleSystem::kDurationInfinity);
}
}  // namespace

ParticleSystem* ParticleSystem::create(int totalParticles) {
    return makeAutoreleasedWith<ParticleSystem>([&](ParticleSystem* p) { return p->init(totalParticles); });
}

bool ParticleSystem::init(int totalParticles) {
    if (!SceneNode::init()) return false;
    // A negative count fails creation here, whereas `setTotalParticles` called later turns it into
    // 0.
    if (totalParticles < 0) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "a negative particle count: %d", totalParticles);
        return false;
    }
    setTotalParticles(totalParticles);
    scheduleUpdate();
    return true;
}

ParticleSystem* ParticleSystem::createSnow() {
    ParticleSystem* p = create(700);
    if (p == nullptr) return nullptr;
    fallFromTheTop(p);
    p->setGravity(PointF(0.0f, -1.0f));
    p->setSpeed(5.0f);
    p->setSpeedVar(1.0f);
    p->setRadialAccelVar(1.0f);
    p->setTangentialAccelVar(1.0f);
    p->setLife(45.0f);
    p->setLifeVar(15.0f);
    p->setStartSize(10.0f);
    p->setStartSizeVar(5.0f);
    p->setEndSize(kStartSizeEqualToEndSize);
    p->setEmissionRate(10.0f);
    p->setStartColor(Color4F(0.9f, 0.9f, 0.9f, 1.0f));
    p->setStartColorVar(Color4F(0.0f, 0.0f, 0.0f, 0.1f));
    p->setEndColor(Color4F(1.0f, 1.0f, 1.0f, 0.0f));  // fades out
    return p;
}

ParticleSystem* ParticleSystem::createRain() {
    ParticleSystem* p = create(1000);
    if (p == nullptr) return nullptr;
    fallFromTheTop(p);
    p->setGravity(PointF(10.0f, -10.0f));
    p->setSpeed(130.0f);
    p->setSpeedVar(30.0f);
    p->setRadialAccelVar(1.0f);
    p->setTangentialAccelVar(1.0f);
    p->setLife(4.5f);
    p->setStartSize(4.0f);
    p->setStartSizeVar(2.0f);
    p->setEndSize(kStartSizeEqualToEndSize);
    p->setEmissionRate(20.0f);
    p->setStartColor(Color4F(0.7f, 0.8f, 1.0f, 1.0f));
    p->setEndColor(Color4F(0.7f, 0.8f, 1.0f, 0.5f));
    return p;
}

ParticleSystem* ParticleSystem::createFire() {
    ParticleSystem* p = create(250);
    if (p == nullptr) return nullptr;
    SizeF win = SceneDirector::getInstance()->getWinSize();
    p->setPosition(PointF(win.width / 2.0f, 60.0f));
    p->setPosVar(PointF(40.0f, 20.0f));
    p->setAngle(90.0f);
    p->setAngleVar(10.0f);
    p->setSpeed(60.0f);
    p->setSpeedVar(20.0f);
    p->setLife(3.0f);
    p->setLifeVar(0.25f);
    p->setStartSize(54.0f);
    p->setStartSizeVar(10.0f);
    p->setEndSize(kStartSizeEqualToEndSize);
    // Rate times life gives the steady population: 250 / 3 births per second, each living about 3
    // seconds, keeps roughly 250 alive, which is the cap given to `create`.
    p->setEmissionRate(250.0f / 3.0f);
    p->setStartColor(Color4F(0.76f, 0.25f, 0.12f, 1.0f));
    p->setEndColor(Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    return p;
}

ParticleSystem* ParticleSystem::createExplosion(int totalParticles) {
    ParticleSystem* p = create(totalParticles);
    if (p == nullptr) return nullptr;
    p->setDuration(0.1f);
    p->setAngle(90.0f);
    p->setAngleVar(360.0f);
    p->setSpeed(70.0f);
    p->setSpeedVar(40.0f);
    p->setLife(5.0f);
    p->setLifeVar(2.0f);
    p->setStartSize(15.0f);
    p->setStartSizeVar(10.0f);
    p->setEndSize(kStartSizeEqualToEndSize);
    // Spreads the whole count over the 0.1 second duration. With 100 particles the rate is 1000
    // per second, so a frame of 0.02 seconds gives about 20 births.
    p->setEmissionRate(static_cast<float>(totalParticles) / 0.1f);
    p->setStartColor(Color4F(0.7f, 0.1f, 0.2f, 1.0f));
    p->setStartColorVar(Color4F(0.5f, 0.5f, 0.5f, 0.0f));
    p->setEndColor(Color4F(0.5f, 0.5f, 0.5f, 0.0f));
    p->setEndColorVar(Color4F(0.5f, 0.5f, 0.5f, 0.0f));
    // The node takes itself off its parent at the end, so a caller that keeps the pointer must
    // hold its own reference.
    p->setAutoRemoveOnFinish(true);
    return p;
}

bool ParticleSystem::setTexture(const std::string& imageFile) {
    SizeF size;
    // The lookup serves as an existence check; the size it fills in is not used.
    if (!ImageSizeRegistry::getInstance()->imageSize(imageFile, size)) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "particle image not found: %s", imageFile.c_str());
        return false;
    }
    texture_ = imageFile;
    return true;
}

void ParticleSystem::setTotalParticles(int count) {
    count = std::min(std::max(count, 0), kMostParticles);
    totalParticles_ = count;
    // Lowering the cap drops the particles at the end of the vector at once. Reserving up to the
    // cap means the births in `update`, which stop at the cap, never reallocate.
    if (static_cast<int>(particles_.size()) > count) particles_.resize(static_cast<std::size_t>(count));
    particles_.reserve(static_cast<std::size_t>(count));
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0.0f;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    emitted_ = 0;
    // Clearing keeps the vector's capacity, so the restarted system still has its reserved room.
    particles_.clear();
}

void ParticleSystem::onEnter() {
    SceneNode::onEnter();
    scheduleUpdate();  // back after a removal with cleanup
}

void ParticleSystem::emitOne() {
    Particle p;
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * minusOneToOne());
    p.position = PointF(posVar_.x * minusOneToOne(), posVar_.y * minusOneToOne());
    p.color = drawColor(startColor_, startColorVar_);
    Color4F end = drawColor(endColor_, endColorVar_);
    p.size = std::max(0.0f, startSize_ + startSizeVar_ * minusOneToOne());
    // The sentinel is compared before any variance is added, and it uses the size just drawn, so
    // the size change per second comes out as 0.
    float endSize = endSize_ == kStartSizeEqualToEndSize ? p.size : std::max(0.0f, endSize_ + endSizeVar_ * minusOneToOne());
    p.rotation = startSpin_ + startSpinVar_ * minusOneToOne();
    float endSpin = endSpin_ + endSpinVar_ * minusOneToOne();
    // Each particle gets its own direction, converted from degrees because `cos` and `sin` take
    // radians. An angle of 90 with speed 60 gives a velocity of about (0, 60).
    float radians = (angle_ + angleVar_ * minusOneToOne()) * 3.14159265358979f / 180.0f;
    float speed = speed_ + speedVar_ * minusOneToOne();
    p.velocity = PointF(std::cos(radians) * speed, std::sin(radians) * speed);
    p.radialAccel = radialAccel_ + radialAccelVar_ * minusOneToOne();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * minusOneToOne();
    // The guard avoids a division by zero when the variance pulls the life down to 0. Otherwise
    // the difference is spread over the life: alpha going from 1 to 0 in 5 seconds changes by -0.2
    // per second.
    if (p.timeToLive > 0.0f) {
        float t = p.timeToLive;
        p.deltaColor = Color4F((end.r - p.color.r) / t, (end.g - p.color.g) / t, (end.b - p.color.b) / t,
                               (end.a - p.color.a) / t);
        p.deltaSize = (endSize - p.size) / t;
        p.deltaRotation = (endSpin - p.rotation) / t;
    }
    particles_.push_back(p);
    ++emitted_;
}

void ParticleSystem::update(float dt) {
    // Written as a negation so that a NaN step is rejected along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    if (active_ && emissionRate_ > 0.0f) {
        const float interval = 1.0f / emissionRate_;
        // Time is added only while there is room, so a system sitting at its cap does not save up
        // births for later.
        if (static_cast<int>(particles_.size()) < totalParticles_) emitCounter_ += dt;
        // The remainder stays in the counter for the next frame. At 20 births per second the
        // interval is 0.05, so a step of 0.12 makes two particles and carries about 0.02 over.
        while (static_cast<int>(particles_.size()) < totalParticles_ && emitCounter_ > interval) {
            emitOne();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && duration_ < elapsed_) stopSystem();
    }

    // Particles born a moment ago are in this loop too, so they age and move by the full step in
    // their first frame.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // The last particle fills the gap, which avoids shifting the rest but changes their
            // order. The index stays put because the moved particle has not been handled yet: when
            // A dies in [A, B, C], the list becomes [C, B] and slot 0 is visited again for C.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        PointF radial;
        float length = std::sqrt(p.position.x * p.position.x + p.position.y * p.position.y);
        // A particle exactly at the origin has no outward direction; the radial vector then stays
        // zero and only gravity acts on it.
        if (length > 0.0f) radial = PointF(p.position.x / length, p.position.y / length);
        // The tangential direction is the radial one turned 90 degrees counter-clockwise: (1, 0)
        // becomes (0, 1). It must be computed before the next line scales the radial vector.
        PointF tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
        radial = PointF(radial.x * p.radialAccel, radial.y * p.radialAccel);
        p.velocity.x += (radial.x + tangential.x + gravity_.x) * dt;
        p.velocity.y += (radial.y + tangential.y + gravity_.y) * dt;
        // Position uses the velocity just updated, so swapping these steps would change the paths.
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (!active_ && particles_.empty() && autoRemove_ && getParent() != nullptr) {
        removeFromParent();  // may free this node: nothing may follow
    }
}

std::string ParticleSystem::describe() const {
    char counts[64];
    std::snprintf(counts, sizeof counts, " particles=%d/%d", getParticleCount(), totalParticles_);
    return "texture=\"" + texture_ + "\"" + counts + (active_ ? " active" : " stopped");
}
