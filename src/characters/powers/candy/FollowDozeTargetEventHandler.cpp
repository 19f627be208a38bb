/*
 * Steers a guard that chases the hero near its home and otherwise walks back. The base class runs
 * the wait, and isValidEvent narrows the events it accepts to the level's own tick. When an action
 * is due, the destination is worked out afresh from the hero's current position and sent with
 * kMoveTo.
 */
#include "characters/powers/candy/FollowDozeTargetEventHandler.h"

#include <cmath>

#include "app/RefVec2.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/EventContext.h"

FollowDozeTargetEventHandler* FollowDozeTargetEventHandler::create() {
    return makeAutoreleased<FollowDozeTargetEventHandler>();
}

bool FollowDozeTargetEventHandler::init() {
    if (!BasePeriodicActionEventHandler::init()) return false;
    for (EventType type : {kLevelCountDown, kMoveEnded, kAfterReincarnate, kStopAfterStep, kHaltMove}) {
        addApplicableEvent(type);
    }
    return true;
}

bool FollowDozeTargetEventHandler::isValidEvent(TessavonEvent* event) {
    return event != nullptr && event->getType() == kLevelCountDown;
}

PointF FollowDozeTargetEventHandler::findNextDestinationWithEventWithContext(TessavonEvent*, EventContext* context) {
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    Character* character = getCharacter();
    SkeletonCharacter* hero = context != nullptr ? context->getGoodCharacter() : nullptr;
    if (land == nullptr || character == nullptr) return PointF();
    // Home is the cell of the origin position, so it doesn't shift while the character walks
    // about.
    const PointF home = land->content2GridCoord(character->getOriginPosition());
    if (hero == nullptr) return home;
    const PointF heroCell = land->content2GridCoord(hero->getPosition());
    // The reach is a square around home, not around the character, so a chase can't draw it ever
    // further away. With home (2, 2), a hero at (5, 5) is chased, but one at (6, 2) is 4 columns
    // off and is left alone.
    const bool near = std::fabs(heroCell.x - home.x) <= kChaseReach && std::fabs(heroCell.y - home.y) <= kChaseReach;
    return near ? heroCell : home;
}

void FollowDozeTargetEventHandler::onPerformPeriodicActionWithContext(TessavonEvent* event, EventContext* context) {
    if (event == nullptr) return;
    const PointF destination = findNextDestinationWithEventWithContext(event, context);
    raiseEvent(kMoveTo, BaseEvent::createEvent(kMoveTo, RefVec2::create(destination), event), context);
}
