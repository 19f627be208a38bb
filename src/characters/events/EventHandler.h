#pragma once

class EventContext;
class TessavonEvent;

// The interface of a power: which events it answers, and what it does for an
// event raised on its own character and for one raised on the character
// opposite.
class EventHandler {
public:
    virtual ~EventHandler() = default;

    virtual bool canApplyForEvent(TessavonEvent* event) = 0;
    virtual void applyOnEventWithContext(TessavonEvent* event, EventContext* context) = 0;
    virtual void applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext* context) = 0;
};
