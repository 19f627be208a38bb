#pragma once
#include "engine/ActionStep.h"

// An action that does its work once, at its first step, and is then done.
class InstantStep : public ActionStep {
public:
    std::int64_t getDurationMicros() const override { return 0; }
    void startWithTarget(SceneNode* target) override;
    void step(float dt) override;
    std::int64_t stepMicros(std::int64_t micros) override;
    bool isDone() const override { return done_; }

protected:
    virtual void execute() = 0;

private:
    bool done_ = false;
};
