#pragma once
#include "engine/actions/IntervalStep.h"

// Turns its node to an angle (degrees) the short way round.
class RotateToStep : public IntervalStep {
public:
    static RotateToStep* create(float duration, float degrees);
    bool init(float duration, float degrees);
    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;
    RotateToStep() = default;

private:
    float end_ = 0.0f;
    float start_ = 0.0f;
    float delta_ = 0.0f;
};
