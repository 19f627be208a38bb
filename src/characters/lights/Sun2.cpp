/*
 * Starts from Sun's preset and raises both intensities and both brightness values, keeping the
 * white colours.
 */
#include "characters/lights/Sun2.h"

Sun2* Sun2::create() { return makeAutoreleased<Sun2>(); }

Sun::Preset Sun2::getPreset(const SizeF& window) const {
    Preset p = Sun::getPreset(window);
    p.intensity = 1.0f;
    p.ambientIntensity = 0.7f;
    p.brightness = 2.0f;
    p.ambientBrightness = 1.4f;
    return p;
}
