/*
 * A Sun variant that changes the preset and nothing else.
 */
#pragma once
#include "characters/lights/Sun.h"

class SunOrange : public Sun {
public:
    static SunOrange* create();
    SunOrange() = default;

protected:
    Preset getPreset(const SizeF& window) const override;
};
