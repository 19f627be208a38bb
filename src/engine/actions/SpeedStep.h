#pragma once
#include "engine/ActionStep.h"

// Runs an action faster or slower: each frame's time is multiplied by the
// speed, which can change while it runs.
class SpeedStep : public ActionStep {
public:
    static SpeedStep* create(ActionStep* action, float speed);
    bool init(ActionStep* action, float speed);

    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    ActionStep* getInnerAction() const { return inner_; }

    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void step(float dt) override;
    std::int64_t stepMicros(std::int64_t micros) override;
    bool isDone() const override;
    void stop() override;

    SpeedStep() = default;
    ~SpeedStep() override;

private:
    ActionStep* inner_ = nullptr;  // retained
    float speed_ = 1.0f;
};
