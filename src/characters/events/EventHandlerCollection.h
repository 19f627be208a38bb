#pragma once
#include "engine/RefCounted.h"

class BaseEventHandler;
class EventContext;
class RefArray;
class TessavonEvent;

// A character's powers in the order they were attached. Scans stop at a null
// entry. A filtered collection is a snapshot: powers attached while an event
// is dispatched do not hear it.
class EventHandlerCollection : public RefCounted {
public:
    static EventHandlerCollection* create();

    EventHandlerCollection() = default;
    ~EventHandlerCollection() override;

    // A new autoreleased collection of the powers that answer the event.
    virtual EventHandlerCollection* filterAllByEvent(TessavonEvent* event);
    virtual void applyOnEventWithContext(TessavonEvent* event, EventContext* context);
    virtual void addObject(BaseEventHandler* handler);
    virtual std::size_t count() const;
    virtual void applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext* context);
    virtual bool init();

    // The powers (BaseEventHandler), retained.
    RefArray* getHandlers() const { return handlers_; }

private:
    RefArray* handlers_ = nullptr;
};
