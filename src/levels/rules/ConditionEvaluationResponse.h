#pragma once
#include "app/TessavonEnum.h"

// The result of testing a rule's condition: whether it held, and the event
// to raise after the pass when it did.
class ConditionEvaluationResponse {
public:
    virtual bool getIsSuccess() { return isSuccess_; }
    virtual void setIsSuccess(bool success) { isSuccess_ = success; }
    virtual GameEventType getRaiseEvent() { return raiseEvent_; }
    virtual void setRaiseEvent(GameEventType event) { raiseEvent_ = event; }

    virtual ~ConditionEvaluationResponse() = default;

private:
    bool isSuccess_ = false;
    GameEventType raiseEvent_ = kIgnoreGameEvent;
};
