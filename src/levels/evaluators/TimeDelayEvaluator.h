#pragma once
#include "levels/evaluators/BaseConditionEvaluator.h"

// Tested on every event, started or not: a start event arms a wait of a
// whole number of seconds drawn from the rule's "timeRange", run as a timed
// action of the level; the first event after the wait has run out makes the
// rule hold. A stop event disarms the wait (a wait is never cancelled, so one
// armed before a stop and a new start still ends at its own time). A
// terminate event ends the rule even before it started.
class TimeDelayEvaluator : public BaseConditionEvaluator {
public:
    static TimeDelayEvaluator* create() { return makeAutoreleased<TimeDelayEvaluator>(); }

    virtual bool getIsWaiting() const { return isWaiting_; }
    virtual bool getIsTimeUp() const { return isTimeUp_; }
    bool onIsConditionNotMetForPair(GameEventType event, ConditionActionPair* rule) override;
    void terminateIfConditionMetForWithSceneWithDataWithConditionActionPair(GameEventType event, GameScene* scene,
                                                                            RefCounted* data,
                                                                            ConditionActionPair* rule) override;
    BaseConditionEvaluationResponse* actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
        GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule) override;

private:
    bool isWaiting_ = false;
    bool isTimeUp_ = false;
    bool rangeReported_ = false;
};
