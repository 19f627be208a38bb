#pragma once
#include "engine/ActionStep.h"

// An action with a duration. Each frame adds its time (the first frame
// included) and calls `update(t)` with t = elapsed / duration in 0..1; a
// zero duration updates with 1 at the first step. Subclasses override
// `update` (calling the base when they extend a platform action),
// `startWithTarget` and `clone`.
class IntervalStep : public ActionStep {
public:
    bool init(float duration) { return initWithDuration(duration); }
    bool initWithDuration(float duration);
    bool initWithDurationMicros(std::int64_t micros);

    float getDuration() const { return toSeconds(duration_); }
    float getElapsed() const { return toSeconds(elapsed_); }
    std::int64_t getElapsedMicros() const { return elapsed_; }
    std::int64_t getDurationMicros() const override { return duration_; }

    void startWithTarget(SceneNode* target) override;
    void step(float dt) override;
    std::int64_t stepMicros(std::int64_t micros) override;
    bool isDone() const override;
    virtual void update(float t);

    IntervalStep() = default;

private:
    std::int64_t duration_ = 0;
    std::int64_t elapsed_ = 0;
    bool stepped_ = false;
};
