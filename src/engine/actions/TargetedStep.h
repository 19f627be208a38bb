#pragma once
#include "engine/ActionStep.h"

// Runs an action on another node (retained while the step lives) while
// being run, and stepped, by the node it was run on.
class TargetedStep : public ActionStep {
public:
    static TargetedStep* create(SceneNode* node, ActionStep* action);
    bool init(SceneNode* node, ActionStep* action);

    SceneNode* getForcedTarget() const { return forcedTarget_; }
    ActionStep* getInnerAction() const { return inner_; }

    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void step(float dt) override;
    std::int64_t stepMicros(std::int64_t micros) override;
    bool isDone() const override;
    void stop() override;
    std::int64_t getDurationMicros() const override { return inner_->getDurationMicros(); }

    TargetedStep() = default;
    ~TargetedStep() override;

private:
    SceneNode* forcedTarget_ = nullptr;  // retained
    ActionStep* inner_ = nullptr;        // retained
};
