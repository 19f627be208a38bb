/*
 * Gives a light its starting values and keeps both radii in range: a cut-off of 0 becomes 1, and a
 * half radius of 1.5 becomes 0.99.
 */
#include "characters/effects/LightEffect.h"

#include <algorithm>

namespace effect {

LightEffect* LightEffect::create() { return makeAutoreleased<LightEffect>(); }

// Position and brightness are not reset here; brightness stays 0 until it is set.
bool LightEffect::init() {
    color_ = ColorRgb::WHITE;
    cutoffRadius_ = 500.0f;
    halfRadius_ = 0.5f;
    return true;
}

void LightEffect::setLightCutoffRadius(float radius) { cutoffRadius_ = std::max(radius, 1.0f); }

void LightEffect::setLightHalfRadius(float halfRadius) { halfRadius_ = std::min(std::max(halfRadius, 0.01f), 0.99f); }

}  // namespace effect
