#pragma once
#include "engine/actions/FadeToStep.h"

// Fades its node's opacity up to 255.
class FadeInStep : public FadeToStep {
public:
    static FadeInStep* create(float duration);
    bool init(float duration) { return FadeToStep::init(duration, 255); }
    ActionStep* clone() const override;
    FadeInStep() = default;
};
