#pragma once
#include <string>
#include <vector>

#include "engine/actions/IntervalStep.h"

// Shows sprite frames one after another, each for the same time, through
// the node's `setDisplayFrameName`.
class FrameAnimationStep : public IntervalStep {
public:
    static FrameAnimationStep* create(const std::vector<std::string>& frameNames, float secondsPerFrame);
    bool init(const std::vector<std::string>& frameNames, float secondsPerFrame);
    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;

    const std::vector<std::string>& getFrameNames() const { return frames_; }
    float getSecondsPerFrame() const { return perFrame_; }
    FrameAnimationStep() = default;

private:
    std::vector<std::string> frames_;
    float perFrame_ = 0.1f;
    int shown_ = -1;
};
