#pragma once
#include "engine/actions/IntervalStep.h"

// Turns its node by an angle (degrees, clockwise) from its start rotation.
class RotateByStep : public IntervalStep {
public:
    static RotateByStep* create(float duration, float degrees);
    bool init(float duration, float degrees);
    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;
    RotateByStep() = default;

private:
    float start_ = 0.0f;
    float delta_ = 0.0f;
};
