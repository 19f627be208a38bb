#pragma once
#include "app/TessavonEnum.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefCounted.h"

// The keys every rule condition has: its kind's name, how many times it may
// hold (-1 without limit), the event raised after a pass in which it held,
// the terminate event and the awaited event of the kinds that use them.
// Setters retain the new value and release the old one.
class Condition {
public:
    Condition() = default;
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    virtual BoxedString* getName() { return name_.get(); }
    virtual void setName(BoxedString* name) { name_.reset(name); }
    virtual BoxedInteger* getTimes() { return times_.get(); }
    virtual void setTimes(BoxedInteger* times) { times_.reset(times); }
    virtual BoxedString* getTerminateEvent() { return terminateEvent_.get(); }
    virtual void setTerminateEvent(BoxedString* event) { terminateEvent_.reset(event); }
    virtual BoxedString* getRaiseEvent() { return raiseEvent_.get(); }
    virtual void setRaiseEvent(BoxedString* event) { raiseEvent_.reset(event); }
    virtual BoxedString* getEventName() { return eventName_.get(); }
    virtual void setEventName(BoxedString* event) { eventName_.reset(event); }

    // The evaluator's class name: the condition's name followed by "Evaluator".
    virtual BoxedString* buildEvaluatorName() = 0;
    virtual bool isValidEvent(GameEventType event) = 0;
    virtual bool isStartEvent(GameEventType event) = 0;
    virtual bool isStopEvent(GameEventType event) = 0;
    virtual bool isTerminateEvent(GameEventType event) = 0;
    // Adds the kind's built-in events once the keys are read.
    virtual void onPostInitialize() = 0;
    virtual RefCounted* objectForKey(RefCounted* key) = 0;

    virtual ~Condition() = default;

private:
    RefPtr<BoxedString> name_;
    RefPtr<BoxedString> terminateEvent_;
    RefPtr<BoxedString> raiseEvent_;
    RefPtr<BoxedString> eventName_;
    RefPtr<BoxedInteger> times_;
};
