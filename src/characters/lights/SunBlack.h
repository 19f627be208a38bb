/*
 * A Sun variant customised through its preset, with inherited setup.
 */
#pragma once
#include "characters/lights/Sun.h"

class SunBlack : public Sun {
public:
    static SunBlack* create();
    SunBlack() = default;

protected:
    Preset getPreset(const SizeF& window) const override;
};
