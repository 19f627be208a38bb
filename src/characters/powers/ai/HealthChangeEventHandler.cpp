/*
 * Shows a change of life status in two stages. The handler queues the animation with itself as the
 * callback target, and the callback raises the follow-up events when the animation is done. The
 * event and the context travel in the array between the two, so the handler keeps no state of its
 * own.
 */
#include "characters/powers/ai/HealthChangeEventHandler.h"

#include "characters/Character.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"

HealthChangeEventHandler* HealthChangeEventHandler::create() { return makeAutoreleased<HealthChangeEventHandler>(); }

bool HealthChangeEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    addApplicableEvent(kLifeStatusChanged);
    return true;
}

void HealthChangeEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    Character* target = event != nullptr ? event->getTarget() : nullptr;
    auto* status = event != nullptr ? dynamic_cast<BoxedInteger*>(event->getData()) : nullptr;
    // Without a boxed status nothing is queued, so neither follow-up event is raised.
    if (target == nullptr || status == nullptr) return;
    target->enqueueAnimationForEventWithLifeStatusWithTargetWithSelectorWithData(
        kHealthChangeAnimation, static_cast<LifeStatus>(status->getValue()), this,
        selector_object(HealthChangeEventHandler::onAnimationComplete), RefArray::createWith({event, context}));
}

void HealthChangeEventHandler::onAnimationComplete(RefCounted* array) {
    auto* pair = dynamic_cast<RefArray*>(array);
    auto* event = pair != nullptr ? pair->atAs<TessavonEvent>(0) : nullptr;
    auto* context = pair != nullptr ? pair->atAs<EventContext>(1) : nullptr;
    if (event == nullptr) return;
    raiseEvent(kHealthChangeShown, event, context);
    // The status is read again from the event, so its data must stay unchanged while the animation
    // waits and plays.
    auto* status = dynamic_cast<BoxedInteger*>(event->getData());
    if (status != nullptr && status->getValue() == kDead) raiseEvent(kDeathShown, event, context);
}
