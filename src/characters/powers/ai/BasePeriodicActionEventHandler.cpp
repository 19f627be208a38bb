/*
 * Counts ticks through a small state machine and runs an overridable action when the count is used
 * up. applyOnEventWithContext() arms and counts, then schedules pereformPeriodTaskIfValid(), which
 * checks the status again before it acts. Subclasses supply the bounds and the action.
 */
#include "characters/powers/ai/BasePeriodicActionEventHandler.h"

#include <algorithm>

#include "app/TessavonRandom.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "engine/RefArray.h"

int BasePeriodicActionEventHandler::getWaitTimeoutLhs(EventContext*) {
    return TessavonRandom::getSharedInstance()->randomBetweenAnd(5, 8);
}

int BasePeriodicActionEventHandler::getWaitTimeoutRhs(EventContext*) {
    return TessavonRandom::getSharedInstance()->randomBetweenAnd(5, 8);
}

bool BasePeriodicActionEventHandler::isValidEvent(TessavonEvent* event) {
    return event != nullptr && (event->getType() == kCountDown || event->getType() == kLevelCountDown);
}

bool BasePeriodicActionEventHandler::shouldResetState(TessavonEvent* event) {
    return event != nullptr && event->getType() != kCountDown && event->getType() != kLevelCountDown;
}

void BasePeriodicActionEventHandler::onPerformPeriodicActionWithContext(TessavonEvent*, EventContext*) {}

void BasePeriodicActionEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    if (event == nullptr) return;
    if (shouldResetState(event)) {
        status_ = kIdle;
        return;
    }
    if (status_ == kIdle) {
        const int lhs = getWaitTimeoutLhs(context);
        const int rhs = getWaitTimeoutRhs(context);
        // Draws of 7 and 6 give 6: the arming tick returns here, and the sixth tick after it finds
        // 1 left and schedules the action.
        ticksLeft_ = std::min(lhs, rhs);
        status_ = kCounting;
        return;
    }
    if (status_ != kCounting || !isValidEvent(event)) return;
    const int before = ticksLeft_--;
    if (before <= 1) {
        performSelectorWithObjectAfterDelay(selector_object(BasePeriodicActionEventHandler::pereformPeriodTaskIfValid),
                                            RefArray::createWith({event, context}), kActionDelay, getCharacter(), this);
    }
}

void BasePeriodicActionEventHandler::pereformPeriodTaskIfValid(RefCounted* array) {
    // Further ticks within the 0.5 s delay also pass the "<= 1" test and schedule again. The first
    // call to arrive sets kActing, so the later ones stop here and the action runs once.
    if (status_ != kCounting) return;
    auto* pair = dynamic_cast<RefArray*>(array);
    if (pair == nullptr) return;
    status_ = kActing;
    onPerformPeriodicActionWithContext(pair->atAs<TessavonEvent>(0), pair->atAs<EventContext>(1));
}
