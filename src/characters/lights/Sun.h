#pragma once
#include "characters/lights/BaseLightSource.h"

// The world light: a ready-made light source. `initWithGroups` gives it the
// values of its preset (below for `Sun`; each variant overrides `getPreset`),
// makes it visible and stores the groups. W and H are the window's width and
// height when the groups are set.
//
// | preset    | intensity | colour          | ambient | cut-off |
// | Sun       | 0         | white           | 0.5     | 20 x H  |
// | Sun2      | 1         | white           | 0.7     | 20 x H  |
// | Sun3      | 0         | (0, 255, 194)   | 1       | 20 x H  |
// | Sun4      | 1         | (156, 152, 101) | 1       | 20 x H  |
// | SunOrange | 1         | (243, 189, 0)   | 1       | 20 x H  |
// | SunBlack  | 1         | (165, 42, 42)   | 1       | W / 8   |
class Sun : public BaseLightSource {
public:
    struct Preset {
        float intensity = 0.0f;
        ColorRgb color = ColorRgb::WHITE;
        float specularIntensity = 0.0f;
        ColorRgb specularColor = ColorRgb::WHITE;
        float ambientIntensity = 0.5f;
        ColorRgb ambientColor = ColorRgb::WHITE;
        float depth = 1000.0f;
        float halfRadius = 0.75f;
        float cutoffRadius = 0.0f;
        float brightness = 0.0f;
        float ambientBrightness = 1.0f;
    };

    static Sun* create();
    bool init() override;

    // The record's groups through `initWithGroups`; false for a null record.
    bool initWithLightSourceDetail(LightSourceDetail* detail) override;
    virtual bool initWithGroups(RefArray* groups);

    Sun() = default;

protected:
    // The preset for a window of that size.
    virtual Preset getPreset(const SizeF& window) const;
};
