/*
 * Declares an instant action with no settings, so a copy needs no arguments.
 */
#pragma once
#include "engine/actions/InstantStep.h"

// Hides its node.
class HideStep : public InstantStep {
public:
    static HideStep* create();
    ActionStep* clone() const override;
    HideStep() = default;

protected:
    void execute() override;
};
