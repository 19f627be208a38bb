#pragma once
#include "engine/actions/InstantStep.h"

// Removes its node from its parent (with cleanup by default).
class RemoveSelfStep : public InstantStep {
public:
    static RemoveSelfStep* create(bool cleanup = true);
    bool init(bool cleanup);
    ActionStep* clone() const override;
    RemoveSelfStep() = default;

protected:
    void execute() override;

private:
    bool cleanup_ = true;
};
