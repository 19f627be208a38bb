/*
 * Keeps powers in an array, picks those that answer an event and passes events to them in
 * attachment order. A filtered collection has an array of its own, so dispatching on it is not
 * disturbed by powers added to the source. Both dispatch calls share one walk that tolerates
 * changes to the array while handlers run.
 */
#include "characters/events/EventHandlerCollection.h"

#include "characters/events/BaseEventHandler.h"
#include "engine/RefArray.h"

EventHandlerCollection* EventHandlerCollection::create() { return makeAutoreleased<EventHandlerCollection>(); }

EventHandlerCollection::~EventHandlerCollection() {
    if (handlers_) handlers_->release();
}

// Adding, counting, filtering and dispatching use the array without a null check, so this has to
// succeed before them.
bool EventHandlerCollection::init() {
    assignRetained(handlers_, RefArray::create());
    return handlers_ != nullptr;
}

void EventHandlerCollection::addObject(BaseEventHandler* handler) { handlers_->append(handler); }

std::size_t EventHandlerCollection::count() const { return handlers_->count(); }

EventHandlerCollection* EventHandlerCollection::filterAllByEvent(TessavonEvent* event) {
    EventHandlerCollection* filtered = create();
    handlers_->forEachUntilNull([&](RefCounted* entry) {
        auto* handler = dynamic_cast<BaseEventHandler*>(entry);
        // An entry of another type is skipped here, whereas the dispatch walk below ends at one.
        if (handler != nullptr && handler->canApplyForEvent(event)) filtered->addObject(handler);
    });
    return filtered;
}

namespace {
// Up to the first null entry, and only the powers held when the walk began.
template <class Apply>
void applyEach(RefArray* handlers, Apply apply) {
    // Holds the array through the walk, since a handler may cause the collection that owns it to
    // be released.
    RefPtr<RefArray> keep(handlers);
    const std::size_t n = handlers->count();
    // With three powers at the start, a fourth added by a handler is not reached; if the array
    // shrinks to one, the second bound ends the walk before an index past the end is read.
    for (std::size_t i = 0; i < n && i < handlers->count(); ++i) {
        auto* handler = dynamic_cast<EventHandler*>(handlers->at(i));
        if (handler == nullptr) return;
        apply(handler);
    }
}
}  // namespace

void EventHandlerCollection::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    applyEach(handlers_, [&](EventHandler* handler) { handler->applyOnEventWithContext(event, context); });
}

void EventHandlerCollection::applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event,
                                                                           EventContext* context) {
    applyEach(handlers_, [&](EventHandler* handler) {
        handler->applyOnEventRaisedByOtherCharacterWithContext(event, context);
    });
}
