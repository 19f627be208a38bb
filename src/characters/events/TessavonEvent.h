#pragma once
#include "characters/events/EventType.h"
#include "engine/RefCounted.h"

class Character;

// One character event: a type, a data object (retained; a RefVec2 cell, a
// BoxedInteger count or life status, or null), the character it is aimed at
// (not retained) and an optional callback: a target (retained) and a
// selector called with [event, context] on a later frame when a power of the
// same chain raises the callback's event type. Built through BaseEvent.
class TessavonEvent : public RefCounted {
public:
    TessavonEvent() = default;
    ~TessavonEvent() override;

    virtual EventType getType() const { return type_; }
    virtual void setType(EventType type) { type_ = type; }
    virtual RefCounted* getData() const { return data_; }
    virtual void setData(RefCounted* data) { assignRetained(data_, data); }
    virtual Character* getTarget() const { return target_; }
    virtual void setTarget(Character* target) { target_ = target; }
    virtual RefCounted* getCallbackTarget() const { return callbackTarget_; }
    virtual void setCallbackTarget(RefCounted* target) { assignRetained(callbackTarget_, target); }
    virtual SelectorObject getCallbackSelector() const { return callbackSelector_; }
    virtual void setCallbackSelector(SelectorObject selector) { callbackSelector_ = selector; }
    virtual EventType getCallbackOnEventType() const { return callbackOnEventType_; }
    virtual void setCallbackOnEventType(EventType type) { callbackOnEventType_ = type; }
    virtual bool init() { return true; }

private:
    EventType type_ = kNoEvent;
    RefCounted* data_ = nullptr;            // retained
    Character* target_ = nullptr;           // not retained
    RefCounted* callbackTarget_ = nullptr;  // retained
    SelectorObject callbackSelector_ = nullptr;
    EventType callbackOnEventType_ = kNoEvent;
};
