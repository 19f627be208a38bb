#pragma once
#include "engine/Geometry.h"
#include "engine/actions/IntervalStep.h"

// Moves its node by a vector from where it is at the start.
class MoveByStep : public IntervalStep {
public:
    static MoveByStep* create(float duration, const PointF& delta);
    bool init(float duration, const PointF& delta);
    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;
    MoveByStep() = default;

private:
    PointF start_;
    PointF delta_;
};
