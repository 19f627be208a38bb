/*
 * A Sun variant whose own values all come from getPreset.
 */
#pragma once
#include "characters/lights/Sun.h"

class Sun4 : public Sun {
public:
    static Sun4* create();
    Sun4() = default;

protected:
    Preset getPreset(const SizeF& window) const override;
};
