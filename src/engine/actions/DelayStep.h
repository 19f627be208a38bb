#pragma once
#include "engine/actions/IntervalStep.h"

// Waits. A delay of 0 s ends at its first step (the frame after it is run).
class DelayStep : public IntervalStep {
public:
    static DelayStep* create(float duration);
    ActionStep* clone() const override;
    DelayStep() = default;
};
