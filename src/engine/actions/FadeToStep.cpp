/*
 * Blends opacity in a straight line from the value read at the start to a fixed end value, which
 * `clone` carries over.
 */
#include "engine/actions/FadeToStep.h"

#include <cmath>

#include "engine/SceneNode.h"

FadeToStep* FadeToStep::create(float duration, std::uint8_t opacity) {
    return makeAutoreleased<FadeToStep>(duration, opacity);
}

bool FadeToStep::init(float duration, std::uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

ActionStep* FadeToStep::clone() const { return create(getDuration(), end_); }

void FadeToStep::startWithTarget(SceneNode* target) {
    IntervalStep::startWithTarget(target);
    start_ = target ? target->getOpacity() : 255;
}

void FadeToStep::update(float t) {
    if (!getTarget()) return;
    // With start 200 and end 100, t = 0.25 gives 175.
    float value = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    // Overshooting eases may leave 0..255.
    value = value < 0.0f ? 0.0f : (value > 255.0f ? 255.0f : value);
    // Rounds to the nearest step, so 127.4 becomes 127; t = 1 skips the arithmetic.
    getTarget()->setOpacity(t == 1.0f ? end_ : static_cast<std::uint8_t>(std::lround(value)));
}
