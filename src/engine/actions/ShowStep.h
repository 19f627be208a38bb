/*
 * Declares an instant whose whole effect lies in its execute override.
 */
#pragma once
#include "engine/actions/InstantStep.h"

// Makes its node visible.
class ShowStep : public InstantStep {
public:
    static ShowStep* create();
    ActionStep* clone() const override;
    ShowStep() = default;

protected:
    void execute() override;
};
