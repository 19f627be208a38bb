/*
 * A Sun variant that replaces preset values and inherits the setup.
 */
#pragma once
#include "characters/lights/Sun.h"

class Sun3 : public Sun {
public:
    static Sun3* create();
    Sun3() = default;

protected:
    Preset getPreset(const SizeF& window) const override;
};
