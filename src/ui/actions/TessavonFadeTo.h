#pragma once
#include <cstdint>

#include "engine/actions/FadeToStep.h"

// The engine's fade-to with the target opacity given as a fraction of full
// opacity: fraction x 255, truncated (0.5 gives 127, 1 gives 255). A fraction
// outside 0..1 is held to that range.
class TessavonFadeTo : public FadeToStep {
public:
    static TessavonFadeTo* create(float duration, float opacity);
    bool init(float duration, float opacity);
    ActionStep* clone() const override;

    // fraction x 255 truncated, the fraction held to 0..1 (NaN gives 0).
    static std::uint8_t opacityOf(float fraction);

    TessavonFadeTo() = default;
};
