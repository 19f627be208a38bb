#pragma once
#include "engine/actions/IntervalStep.h"

// Multiplies its node's scale at the start by a factor over the duration.
class ScaleByStep : public IntervalStep {
public:
    static ScaleByStep* create(float duration, float factor);
    static ScaleByStep* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);
    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;
    ScaleByStep() = default;

private:
    float factorX_ = 1.0f, factorY_ = 1.0f;
    float startX_ = 1.0f, startY_ = 1.0f;
};
