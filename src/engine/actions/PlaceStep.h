#pragma once
#include "engine/Geometry.h"
#include "engine/actions/InstantStep.h"

// Moves its node to a position at once.
class PlaceStep : public InstantStep {
public:
    static PlaceStep* create(const PointF& position);
    bool init(const PointF& position);
    ActionStep* clone() const override;
    PlaceStep() = default;

protected:
    void execute() override;

private:
    PointF position_;
};
