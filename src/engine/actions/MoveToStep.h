#pragma once
#include "engine/Geometry.h"
#include "engine/actions/IntervalStep.h"

// Moves its node from where it is at the start to a position.
class MoveToStep : public IntervalStep {
public:
    static MoveToStep* create(float duration, const PointF& position);
    bool init(float duration, const PointF& position);
    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;

    const PointF& getStartPosition() const { return start_; }
    const PointF& getEndPosition() const { return end_; }

    MoveToStep() = default;

private:
    PointF start_;
    PointF end_;
};
