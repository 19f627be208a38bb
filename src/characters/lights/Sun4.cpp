/*
 * Combines a tint with full strength: light and ambient share one colour, and intensity and
 * brightness are raised from Sun's 0.
 */
#include "characters/lights/Sun4.h"

Sun4* Sun4::create() { return makeAutoreleased<Sun4>(); }

Sun::Preset Sun4::getPreset(const SizeF& window) const {
    Preset p = Sun::getPreset(window);
    p.intensity = 1.0f;
    p.color = ColorRgb(156, 152, 101);
    p.ambientIntensity = 1.0f;
    p.ambientColor = p.color;
    p.brightness = 2.0f;
    p.ambientBrightness = 2.0f;
    return p;
}
