#pragma once
#include <cstdint>

#include "engine/RefCounted.h"

class BoxedString;
class RefDictionary;

// 0 not blocked; 1 blocked by a tip without a duration (the board routes
// touches to the tip runner); 2 blocked by a tip with a duration (it goes
// on only when the board says both devices are ready).
enum TipExecutionStatusEnum : std::int32_t {
    kTipNotBlocked = 0,
    kTipBlocked = 1,
    kTipBlockedWithDuration = 2,
};

// What the tip runner hands back to the board after every call: the status
// and the event being run with its game parameters, from which a blocked run
// goes on.
class TipExecutionStatus : public RefCounted {
public:
    static TipExecutionStatus* create();
    ~TipExecutionStatus() override;

    virtual TipExecutionStatusEnum getStatus() const { return status_; }
    virtual void setStatus(TipExecutionStatusEnum status) { status_ = status; }
    virtual BoxedString* getEvent() const { return event_; }
    virtual void setEvent(BoxedString* event);
    virtual RefDictionary* getParameters() const { return parameters_; }
    virtual void setParameters(RefDictionary* parameters);
    // Status 1 only.
    virtual bool isBlocked() const { return status_ == kTipBlocked; }
    virtual bool init();

    TipExecutionStatus() = default;

private:
    TipExecutionStatusEnum status_ = kTipNotBlocked;
    BoxedString* event_ = nullptr;          // retained
    RefDictionary* parameters_ = nullptr;  // retained
};
