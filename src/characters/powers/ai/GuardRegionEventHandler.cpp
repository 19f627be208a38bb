/*
 * Sends a guard back and forth between the two ends of its region. The base class does the waiting
 * and calls the periodic action; this class names the events, picks the next end from the guard's
 * current cell and raises a move to it. No direction is stored, so the choice depends on the
 * guard's position alone.
 */
#include "characters/powers/ai/GuardRegionEventHandler.h"

#include "app/RefVec2.h"
#include "board/grid/LandGrid.h"
#include "characters/Character.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"

GuardRegionEventHandler* GuardRegionEventHandler::create() { return makeAutoreleased<GuardRegionEventHandler>(); }

bool GuardRegionEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    for (EventType type : {kLevelCountDown, kMoveEnded, kAfterReincarnate, kStopAfterStep, kHaltMove}) {
        addApplicableEvent(type);
    }
    return true;
}

// The other registered types fail this test, so they do not count as ticks.
bool GuardRegionEventHandler::isValidEvent(TessavonEvent* event) {
    return event != nullptr && event->getType() == kLevelCountDown;
}

void GuardRegionEventHandler::onPerformPeriodicActionWithContext(TessavonEvent* event, EventContext* context) {
    if (event == nullptr) return;
    const PointF destination = findNextDestinationWithEventWithContext(event, context);
    raiseEvent(kMoveTo, BaseEvent::createEvent(kMoveTo, RefVec2::create(destination), event), context);
}

PointF GuardRegionEventHandler::findNextDestinationWithEventWithContext(TessavonEvent* event, EventContext* context) {
    Character* guard = event != nullptr ? event->getTarget() : nullptr;
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    if (guard == nullptr || land == nullptr) return PointF();
    const PointF current = land->content2GridCoord(guard->getPosition());
    const PointF origin = land->content2GridCoord(guard->getOriginPosition());
    const float range = static_cast<float>(guard->getMovementRange());
    // With origin column 5 and range 2 the ends are columns 3 and 7. A guard on 3 is sent to 7;
    // one on 7, or one halted on 4, is sent to 3.
    const PointF left(origin.x - range, origin.y);
    const PointF right(origin.x + range, origin.y);
    return current == left ? right : left;
}
