/*
 * Tints Sun's preset, using one colour for light and ambient, while intensity and brightness stay
 * at 0.
 */
#include "characters/lights/Sun3.h"

Sun3* Sun3::create() { return makeAutoreleased<Sun3>(); }

Sun::Preset Sun3::getPreset(const SizeF& window) const {
    Preset p = Sun::getPreset(window);
    p.color = ColorRgb(0, 255, 194);
    p.ambientIntensity = 1.0f;
    p.ambientColor = p.color;
    p.ambientBrightness = 2.0f;
    return p;
}
