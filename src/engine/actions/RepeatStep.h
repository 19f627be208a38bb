#pragma once
#include "engine/ActionStep.h"

// Runs an action a number of times, restarting it each time; time left
// when one round ends goes to the next.
class RepeatStep : public ActionStep {
public:
    static RepeatStep* create(ActionStep* action, unsigned int times);
    bool init(ActionStep* action, unsigned int times);

    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void step(float dt) override;
    std::int64_t stepMicros(std::int64_t micros) override;
    bool isDone() const override;
    void stop() override;
    std::int64_t getDurationMicros() const override;

    ActionStep* getInnerAction() const { return inner_; }
    unsigned int getTimes() const { return times_; }

    RepeatStep() = default;
    ~RepeatStep() override;

private:
    ActionStep* inner_ = nullptr;  // retained
    unsigned int times_ = 1;
    unsigned int completed_ = 0;
};
