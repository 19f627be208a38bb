/*
 * Passes start, progress and stop on to an inner timed step, sending each progress value through
 * ease first.
 */
#include "engine/actions/EaseStep.h"

#include <cmath>

namespace {
const float kPi = 3.14159265358979f;
const float kOvershoot = 1.70158f;

// Four parabolas that meet at height 1, where t is 1/2.75, 2/2.75 and 2.5/2.75. The second dips to
// 0.75 at 1.5/2.75.
float bounceOut(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

EaseStep* EaseStep::create(Curve curve, IntervalStep* action, float period) {
    return makeAutoreleased<EaseStep>(curve, action, period);
}

float EaseStep::ease(Curve curve, float t, float period) {
    // Fixed ends avoid rounding in the formulas and cover t outside 0..1.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (curve) {
        case Curve::SineOut:
            return std::sin(t * kPi / 2.0f);
        case Curve::ElasticOut: {
            // A quarter period of shift makes the sine -1 at t = 0, so the curve starts at 0.
            float s = period / 4.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
        }
        case Curve::BounceInOut:
            // At t = 0.25 this is (1 - bounceOut(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - bounceOut(1.0f - 2.0f * t)) * 0.5f : bounceOut(2.0f * t - 1.0f) * 0.5f + 0.5f;
        case Curve::BackOut: {
            float u = t - 1.0f;
            // Passes the goal before settling: t = 0.5 gives about 1.088.
            return u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f;
        }
        case Curve::BackIn:
            return t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
    }
    return t;
}

bool EaseStep::init(Curve curve, IntervalStep* action, float period) {
    if (action == nullptr) return false;
    curve_ = curve;
    // ElasticOut divides by the period, so it must be positive.
    period_ = period > 0.0f ? period : 0.3f;
    assignRetained(inner_, action);
    return initWithDurationMicros(action->getDurationMicros());
}

EaseStep::~EaseStep() {
    if (inner_) inner_->release();
}

ActionStep* EaseStep::clone() const {
    return create(curve_, static_cast<IntervalStep*>(inner_->clone()), period_);
}

void EaseStep::startWithTarget(SceneNode* target) {
    IntervalStep::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseStep::update(float t) { inner_->update(ease(curve_, t, period_)); }

void EaseStep::stop() {
    // An inner step without a target is not stopped.
    if (inner_->getTarget() != nullptr) inner_->stop();
    IntervalStep::stop();
}
