#pragma once
#include "engine/actions/IntervalStep.h"

// Scales its node from its scale at the start to a scale.
class ScaleToStep : public IntervalStep {
public:
    static ScaleToStep* create(float duration, float scale);
    static ScaleToStep* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;
    ScaleToStep() = default;

private:
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_ = 1.0f, endY_ = 1.0f;
};
