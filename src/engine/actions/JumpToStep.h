#pragma once
#include "engine/Geometry.h"
#include "engine/actions/IntervalStep.h"

// Moves its node to a position in a number of parabolic hops of a height.
class JumpToStep : public IntervalStep {
public:
    static JumpToStep* create(float duration, const PointF& position, float height, int jumps);
    bool init(float duration, const PointF& position, float height, int jumps);
    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;
    JumpToStep() = default;

private:
    PointF start_;
    PointF end_;
    float height_ = 0.0f;
    int jumps_ = 1;
};
