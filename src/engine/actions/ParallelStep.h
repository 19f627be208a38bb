#pragma once
#include <initializer_list>
#include <vector>

#include "engine/ActionStep.h"

// Runs its actions together; it lasts as long as the longest one. Null
// entries are skipped.
class ParallelStep : public ActionStep {
public:
    static ParallelStep* create(std::initializer_list<ActionStep*> actions);
    static ParallelStep* create(const std::vector<ActionStep*>& actions);
    bool init(const std::vector<ActionStep*>& actions);

    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void step(float dt) override;
    std::int64_t stepMicros(std::int64_t micros) override;
    bool isDone() const override;
    void stop() override;
    std::int64_t getDurationMicros() const override;

    ParallelStep() = default;
    ~ParallelStep() override;

private:
    std::vector<ActionStep*> actions_;  // retained
    std::vector<bool> finished_;
    std::size_t finishedCount_ = 0;
};
