#pragma once
#include "engine/ActionStep.h"

// Repeats an action until stopped. A round that takes no time (an instant,
// a zero delay) runs once per frame.
class ForeverStep : public ActionStep {
public:
    static ForeverStep* create(ActionStep* action);
    bool init(ActionStep* action);

    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void step(float dt) override;
    std::int64_t stepMicros(std::int64_t micros) override;
    bool isDone() const override { return false; }
    void stop() override;

    ActionStep* getInnerAction() const { return inner_; }

    ForeverStep() = default;
    ~ForeverStep() override;

private:
    ActionStep* inner_ = nullptr;  // retained
};
