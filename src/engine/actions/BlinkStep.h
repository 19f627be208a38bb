#pragma once
#include "engine/actions/IntervalStep.h"

// Hides and shows its node a number of times over the duration; the node's
// visibility at the start comes back when the blink ends or is stopped.
class BlinkStep : public IntervalStep {
public:
    static BlinkStep* create(float duration, int blinks);
    bool init(float duration, int blinks);
    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;
    void stop() override;
    BlinkStep() = default;

private:
    int blinks_ = 1;
    bool originalVisible_ = true;
};
