#pragma once
#include "engine/actions/FadeToStep.h"

// Fades its node's opacity down to 0.
class FadeOutStep : public FadeToStep {
public:
    static FadeOutStep* create(float duration);
    bool init(float duration) { return FadeToStep::init(duration, 0); }
    ActionStep* clone() const override;
    FadeOutStep() = default;
};
