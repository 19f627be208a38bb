#pragma once
#include <initializer_list>
#include <vector>

#include "engine/ActionStep.h"

// Runs its actions one after another. Time carries over: in one step every
// action whose end is reached finishes in order and the next one starts
// with the time left, so an instant runs at its start time and one long
// frame runs the rest of a chain in order. Null entries are skipped.
class SequenceStep : public ActionStep {
public:
    static SequenceStep* create(std::initializer_list<ActionStep*> actions);
    static SequenceStep* create(const std::vector<ActionStep*>& actions);
    bool init(const std::vector<ActionStep*>& actions);

    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void step(float dt) override;
    std::int64_t stepMicros(std::int64_t micros) override;
    bool isDone() const override;
    void stop() override;
    std::int64_t getDurationMicros() const override;

    const std::vector<ActionStep*>& getActions() const { return actions_; }

    SequenceStep() = default;
    ~SequenceStep() override;

private:
    std::vector<ActionStep*> actions_;  // retained
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};
