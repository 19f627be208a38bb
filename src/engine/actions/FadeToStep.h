#pragma once
#include <cstdint>

#include "engine/actions/IntervalStep.h"

// Changes its node's own opacity from its value at the start to a value.
class FadeToStep : public IntervalStep {
public:
    static FadeToStep* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;
    std::uint8_t getEndOpacity() const { return end_; }
    FadeToStep() = default;

private:
    std::uint8_t start_ = 255;
    std::uint8_t end_ = 255;
};
