/*
 * Cuts the progress into equal slices, hiding the node in the first half of each and showing it in
 * the second.
 */
#include "engine/actions/BlinkStep.h"

#include <cmath>

#include "engine/SceneNode.h"

BlinkStep* BlinkStep::create(float duration, int blinks) { return makeAutoreleased<BlinkStep>(duration, blinks); }

bool BlinkStep::init(float duration, int blinks) {
    // At least one blink, as update divides by this number.
    blinks_ = blinks < 1 ? 1 : blinks;
    return initWithDuration(duration);
}

ActionStep* BlinkStep::clone() const { return create(getDuration(), blinks_); }

void BlinkStep::startWithTarget(SceneNode* target) {
    IntervalStep::startWithTarget(target);
    originalVisible_ = target ? target->isVisible() : true;
}

void BlinkStep::update(float t) {
    if (!getTarget()) return;
    // Without this case the remainder would be about 0 and could leave the node hidden.
    if (t == 1.0f) {
        getTarget()->setVisible(originalVisible_);
        return;
    }
    // Two blinks give slices of 0.5: hidden up to 0.25, visible until 0.5, then again.
    float slice = 1.0f / static_cast<float>(blinks_);
    float within = std::fmod(t, slice);
    getTarget()->setVisible(within > slice / 2.0f);
}

void BlinkStep::stop() {
    if (getTarget()) getTarget()->setVisible(originalVisible_);
    IntervalStep::stop();
}
