#pragma once
#include "characters/events/BaseEventHandler.h"

// The timer of periodic monster decisions, driven by count-down ticks. Idle
// (status 0), the first valid tick arms it: it waits the smaller of two drawn
// bounds, in ticks (the arming tick not counted). Counting (1), when the wait
// is over, the action runs 0.5 s after the tick (status 2, acting) and the
// power stays acting until an event other than a tick resets it to idle; a
// reset between the tick and the action cancels the action.
class BasePeriodicActionEventHandler : public BaseEventHandler {
public:
    enum Status : int { kIdle = 0, kCounting = 1, kActing = 2 };

    BasePeriodicActionEventHandler() = default;

    virtual int getStatus() const { return status_; }
    virtual void setStatus(int status) { status_ = status; }
    virtual int getTicksLeft() const { return ticksLeft_; }
    // Both bounds are drawn, ends included, from 5 to 8 here.
    virtual int getWaitTimeoutLhs(EventContext* context);
    // kCountDown or kLevelCountDown.
    virtual bool isValidEvent(TessavonEvent* event);
    // Any event that is not a tick.
    virtual bool shouldResetState(TessavonEvent* event);
    virtual void onPerformPeriodicActionWithContext(TessavonEvent* event, EventContext* context);
    virtual int getWaitTimeoutRhs(EventContext* context);
    // [event, context]: runs the action unless the power was reset meanwhile.
    virtual void pereformPeriodTaskIfValid(RefCounted* array);

    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;

    static constexpr float kActionDelay = 0.5f;

private:
    int ticksLeft_ = 0;
    int status_ = kIdle;
};
