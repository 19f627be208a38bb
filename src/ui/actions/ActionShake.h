#pragma once
#include "engine/Geometry.h"
#include "engine/actions/IntervalStep.h"

// Shakes its node around where it stands by random offsets within an
// amplitude, at most once per update and, with a number of shakes, at most
// once per 1 / shakes of its duration. Dampened, the amplitude falls to 0 at
// the end, so the node ends where it started. Only the last offset is kept:
// each shake undoes it before applying the next, so moves made by others
// during the shake survive it, and stopping undoes it.
class ActionShake : public IntervalStep {
public:
    static ActionShake* createWithDurationAmplitude(float duration, const PointF& amplitude);
    static ActionShake* createWithDurationAmplitudeDampening(float duration, const PointF& amplitude, bool dampening);
    static ActionShake* createWithDurationAmplitudeShakes(float duration, const PointF& amplitude, int shakes);
    static ActionShake* createWithDurationAmplitudeDampeningShakes(float duration, const PointF& amplitude,
                                                                   bool dampening, int shakes);

    virtual ActionShake* initWithDurationAmplitudeDampeningShakes(float duration, const PointF& amplitude,
                                                                  bool dampening, int shakes);
    virtual bool init() { return true; }

    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void stop() override;
    void update(float t) override;

    ActionShake() = default;
    ~ActionShake() override = default;

private:
    float shakeInterval_ = 0.0f;
    float nextShakeTime_ = 0.0f;
    bool dampening_ = true;
    int shakes_ = 0;
    PointF amplitude_;
    PointF currentAmplitude_;
    PointF lastOffset_;
};
