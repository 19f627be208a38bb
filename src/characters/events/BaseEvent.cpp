/*
 * Builds autoreleased events from a type, data, a target and callback fields, either given one by
 * one or taken over from an earlier event, so that a callback request travels along a chain of
 * raised events.
 */
#include "characters/events/BaseEvent.h"

BaseEvent* BaseEvent::createEvent(EventType type, RefCounted* data, Character* target, RefCounted* callbackTarget,
                                  SelectorObject callbackSelector, EventType callbackOnEventType) {
    BaseEvent* event = makeAutoreleased<BaseEvent>();
    if (event == nullptr) return nullptr;
    event->setType(type);
    event->setData(data);
    event->setTarget(target);
    event->setCallbackTarget(callbackTarget);
    event->setCallbackSelector(callbackSelector);
    event->setCallbackOnEventType(callbackOnEventType);
    return event;
}

BaseEvent* BaseEvent::createEvent(EventType type, RefCounted* data, TessavonEvent* from) {
    // Without a source event the new one has no target and no callback.
    if (from == nullptr) return createEvent(type, data, nullptr, nullptr, nullptr, kNoEvent);
    return createEvent(type, data, from->getTarget(), from->getCallbackTarget(), from->getCallbackSelector(),
                       from->getCallbackOnEventType());
}
