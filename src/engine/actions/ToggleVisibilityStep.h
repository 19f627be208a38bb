/*
 * Declares an instant without settings of its own, so a clone is simply a new one.
 */
#pragma once
#include "engine/actions/InstantStep.h"

// Flips its node's visibility.
class ToggleVisibilityStep : public InstantStep {
public:
    static ToggleVisibilityStep* create();
    ActionStep* clone() const override;
    ToggleVisibilityStep() = default;

protected:
    void execute() override;
};
