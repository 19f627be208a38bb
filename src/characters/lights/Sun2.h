/*
 * A Sun variant that differs only in the preset it supplies.
 */
#pragma once
#include "characters/lights/Sun.h"

class Sun2 : public Sun {
public:
    static Sun2* create();
    Sun2() = default;

protected:
    Preset getPreset(const SizeF& window) const override;
};
