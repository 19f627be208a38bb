/*
 * Shakes a node by swapping one random offset for another as the action's progress t runs from 0
 * to 1. The create functions fill in defaults (dampening on, 0 shakes) and share makeShake. The
 * base start comes first, then the per-run state is reset; update and stop both rely on
 * lastOffset_ being exactly what the node's position currently contains.
 */
#include "ui/actions/ActionShake.h"

#include <cstdlib>

#include "engine/SceneNode.h"

namespace {

ActionShake* makeShake(float duration, const PointF& amplitude, bool dampening, int shakes) {
    return makeAutoreleasedWith<ActionShake>([&](ActionShake* shake) {
        return shake->initWithDurationAmplitudeDampeningShakes(duration, amplitude, dampening, shakes) != nullptr;
    });
}

// Uniform in [0, 1): the C library's random integer over 2^31.
double unitRandom() { return static_cast<double>(std::rand()) / 2147483648.0; }

}  // namespace

ActionShake* ActionShake::createWithDurationAmplitude(float duration, const PointF& amplitude) {
    return makeShake(duration, amplitude, true, 0);
}

ActionShake* ActionShake::createWithDurationAmplitudeDampening(float duration, const PointF& amplitude,
                                                               bool dampening) {
    return makeShake(duration, amplitude, dampening, 0);
}

ActionShake* ActionShake::createWithDurationAmplitudeShakes(float duration, const PointF& amplitude, int shakes) {
    return makeShake(duration, amplitude, true, shakes);
}

ActionShake* ActionShake::createWithDurationAmplitudeDampeningShakes(float duration, const PointF& amplitude,
                                                                     bool dampening, int shakes) {
    return makeShake(duration, amplitude, dampening, shakes);
}

ActionShake* ActionShake::initWithDurationAmplitudeDampeningShakes(float duration, const PointF& amplitude,
                                                                   bool dampening, int shakes) {
    initWithDuration(duration);
    amplitude_ = amplitude;
    dampening_ = dampening;
    shakes_ = shakes;
    // 0 shakes means no spacing, so every update shakes; testing for it also avoids a division by
    // zero.
    shakeInterval_ = shakes == 0 ? 0.0f : 1.0f / static_cast<float>(shakes);
    return this;
}

ActionStep* ActionShake::clone() const { return makeShake(getDuration(), amplitude_, dampening_, shakes_); }

void ActionShake::startWithTarget(SceneNode* target) {
    IntervalStep::startWithTarget(target);
    lastOffset_ = PointF();
    nextShakeTime_ = 0.0f;
    // The working amplitude is kept apart from amplitude_, which stays whole for clones and later
    // runs.
    currentAmplitude_ = amplitude_;
}

void ActionShake::update(float t) {
    SceneNode* node = getTarget();
    if (node == nullptr) return;
    if (shakeInterval_ != 0.0f) {
        // With 4 shakes the interval is 0.25: an update at t 0.1 shakes and moves the threshold
        // from 0 to 0.25, one at 0.2 returns here, and one at 0.26 shakes again.
        if (t < nextShakeTime_) return;
        nextShakeTime_ += shakeInterval_;
    }
    // Scaled from the full amplitude each time, so the fall is linear: (8, 4) becomes (2, 1) at t
    // 0.75.
    if (dampening_) currentAmplitude_ = amplitude_ * (1.0f - t);
    const double rx = unitRandom();
    const double ry = unitRandom();
    // Maps [0, 1) to [-1, 1) for each axis separately: a draw of 0.75 with amplitude 2 gives 1.
    const PointF offset(static_cast<float>(currentAmplitude_.x * (2.0 * rx - 1.0)),
                        static_cast<float>(currentAmplitude_.y * (2.0 * ry - 1.0)));
    // At x 100 with a last offset of 3 and a new one of -2, the node goes to 95 and its resting
    // place stays 97.
    node->setPosition(node->getPosition() - lastOffset_ + offset);
    lastOffset_ = offset;
}

void ActionShake::stop() {
    if (SceneNode* node = getTarget()) node->setPosition(node->getPosition() - lastOffset_);
    // Cleared so that a second stop does not take the same offset off again.
    lastOffset_ = PointF();
    IntervalStep::stop();
}
