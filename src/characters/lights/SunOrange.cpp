/*
 * Tints light and ambient alike at full intensity, leaving the specular values and the cut-off as
 * Sun's preset set them.
 */
#include "characters/lights/SunOrange.h"

SunOrange* SunOrange::create() { return makeAutoreleased<SunOrange>(); }

Sun::Preset SunOrange::getPreset(const SizeF& window) const {
    Preset p = Sun::getPreset(window);
    p.intensity = 1.0f;
    p.color = ColorRgb(243, 189, 0);
    p.ambientIntensity = 1.0f;
    p.ambientColor = p.color;
    p.brightness = 2.0f;
    p.ambientBrightness = 2.0f;
    return p;
}
