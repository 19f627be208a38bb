#pragma once
#include "characters/events/TessavonEvent.h"

// The concrete event class: events are always built through these two
// builders and come autoreleased.
class BaseEvent : public TessavonEvent {
public:
    // Callers that want no callback pass null, a null selector and kNoEvent.
    static BaseEvent* createEvent(EventType type, RefCounted* data, Character* target, RefCounted* callbackTarget,
                                  SelectorObject callbackSelector, EventType callbackOnEventType);
    // Target and callback fields copied from `from`.
    static BaseEvent* createEvent(EventType type, RefCounted* data, TessavonEvent* from);

    BaseEvent() = default;
};
