#pragma once
#include <string>
#include <vector>

#include "engine/SceneNode.h"

// A gravity-mode particle emitter. Particles are born at the node's origin
// (spread by the position variance), move in the node's space, and live for
// their life time; every parameter has a variance: a particle draws each
// value as value + variance x r with r uniform in [-1, 1] (C `rand`).
//
// The system runs in the frames in which the node runs and the director is
// not paused: it emits at its emission rate while it is active and has room
// (at most the total particle count live at once), stops emitting when its
// duration has passed (a duration of -1 never passes), and, when auto-removal
// is on, removes itself from its parent once it has stopped and the last
// particle has died. Nothing allocates per frame.
class ParticleSystem : public SceneNode {
public:
    static constexpr float kDurationInfinity = -1.0f;
    // As an end size: each particle keeps its start size.
    static constexpr float kStartSizeEqualToEndSize = -1.0f;

    enum class Mode { Gravity };

    struct Particle {
        PointF position;  // in the node's space
        PointF velocity;  // points per second
        Color4F color;
        Color4F deltaColor;
        float size = 0.0f;
        float deltaSize = 0.0f;
        float rotation = 0.0f;
        float deltaRotation = 0.0f;
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        float timeToLive = 0.0f;
    };

    static ParticleSystem* create(int totalParticles);
    // Ready-made systems. Snow and rain fall from the top edge of the window
    // over its whole width (place them at the origin); fire rises from the
    // node's position; an explosion bursts all its particles at once.
    static ParticleSystem* createSnow();
    static ParticleSystem* createRain();
    static ParticleSystem* createFire();
    static ParticleSystem* createExplosion(int totalParticles);

    bool init(int totalParticles);

    // ---- the image; false (and a log line, image unchanged) when it does not exist
    bool setTexture(const std::string& imageFile);
    const std::string& getTexture() const { return texture_; }

    // ---- emission
    void setEmitterMode(Mode mode) { mode_ = mode; }
    Mode getEmitterMode() const { return mode_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    // Also the most particles alive at once; fewer live ones are kept.
    void setTotalParticles(int count);
    int getTotalParticles() const { return totalParticles_; }
    void setPosVar(const PointF& variance) { posVar_ = variance; }
    const PointF& getPosVar() const { return posVar_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // ---- motion (gravity mode)
    void setGravity(const PointF& gravity) { gravity_ = gravity; }
    const PointF& getGravity() const { return gravity_; }
    void setSpeed(float v) { speed_ = v; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    float getSpeedVar() const { return speedVar_; }
    void setRadialAccel(float v) { radialAccel_ = v; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float v) { radialAccelVar_ = v; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setTangentialAccel(float v) { tangentialAccel_ = v; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }
    // Degrees, 0 = along +x, 90 = up.
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getAngleVar() const { return angleVar_; }

    // ---- each particle
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    void setStartSize(float v) { startSize_ = v; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setEndSize(float v) { endSize_ = v; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setStartSpin(float v) { startSpin_ = v; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpinVar(float v) { startSpinVar_ = v; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setEndSpin(float v) { endSpin_ = v; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpinVar(float v) { endSpinVar_ = v; }
    float getEndSpinVar() const { return endSpinVar_; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
    const Color4F& getEndColorVar() const { return endColorVar_; }

    // ---- state
    bool isActive() const { return active_; }
    void stopSystem();   // no more emission; live particles run out
    void resetSystem();  // active again from time 0, no live particles
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    // Particles born since the last reset.
    int getEmittedCount() const { return emitted_; }
    const std::vector<Particle>& getParticles() const { return particles_; }

    void onEnter() override;
    void update(float dt) override;
    std::string describe() const override;

    ParticleSystem() = default;

private:
    void emitOne();

    std::string texture_;
    Mode mode_ = Mode::Gravity;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0.0f;
    int totalParticles_ = 0;
    PointF posVar_;
    bool autoRemove_ = false;
    PointF gravity_;
    float speed_ = 0.0f, speedVar_ = 0.0f;
    float radialAccel_ = 0.0f, radialAccelVar_ = 0.0f;
    float tangentialAccel_ = 0.0f, tangentialAccelVar_ = 0.0f;
    float angle_ = 0.0f, angleVar_ = 0.0f;
    float life_ = 0.0f, lifeVar_ = 0.0f;
    float startSize_ = 0.0f, startSizeVar_ = 0.0f, endSize_ = 0.0f, endSizeVar_ = 0.0f;
    float startSpin_ = 0.0f, startSpinVar_ = 0.0f, endSpin_ = 0.0f, endSpinVar_ = 0.0f;
    Color4F startColor_{1, 1, 1, 1}, startColorVar_, endColor_{1, 1, 1, 1}, endColorVar_;

    bool active_ = true;
    float elapsed_ = 0.0f;
    float emitCounter_ = 0.0f;
    int emitted_ = 0;
    std::vector<Particle> particles_;  // capacity: the total particle count
};
