/*
 * Gives light, specular and ambient the same colour, and replaces the height-based cut-off with a
 * much shorter one.
 */
#include "characters/lights/SunBlack.h"

SunBlack* SunBlack::create() { return makeAutoreleased<SunBlack>(); }

Sun::Preset SunBlack::getPreset(const SizeF& window) const {
    Preset p = Sun::getPreset(window);
    p.intensity = 1.0f;
    p.color = ColorRgb(165, 42, 42);
    p.specularIntensity = 1.0f;
    p.specularColor = p.color;
    p.ambientIntensity = 1.0f;
    p.ambientColor = p.color;
    // A window 1024 wide gives a cut-off of 128.
    p.cutoffRadius = window.width / 8.0f;
    p.brightness = 2.0f;
    p.ambientBrightness = 2.0f;
    return p;
}
