#pragma once
#include "levels/conditions/BaseCondition.h"

// Holds on the first frame after a wait of "timeRange" [a, b] seconds (a
// whole number drawn between a and b) that a start event armed; a stop event
// disarms the wait, "terminateEvent" ends the rule even before it started.
class TimeDelayCondition : public BaseCondition {
public:
    static TimeDelayCondition* create() { return makeAutoreleased<TimeDelayCondition>(); }

    // BoxedInteger seconds.
    virtual RefArray* getTimeRange() { return timeRange_.get(); }
    virtual void setTimeRange(RefArray* range) { timeRange_.reset(range); }
    void onPostInitialize() override;
    BaseCondition* initWithStringError(const json::value& data) override;

private:
    RefPtr<RefArray> timeRange_;
};
