/*
 * Moves a character to drawn cells at intervals. Each event that arrives passes through
 * canMoveNow, which counts the calls; when a move is due, applyOnEventWithContext draws a cell,
 * writes it into the event as the target and calls move. The raiseEvent override also hands each
 * raised event to raiseMoveEndedOnArrival.
 */
#include "characters/powers/moves/FlyRandomlyEventHandler.h"

#include "app/RefVec2.h"
#include "app/TessavonConfiguration.h"
#include "board/GameController.h"
#include "board/grid/LandGrid.h"
#include "characters/Character.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/moves/RandomMoves.h"

FlyRandomlyEventHandler* FlyRandomlyEventHandler::create() { return makeAutoreleased<FlyRandomlyEventHandler>(); }

bool FlyRandomlyEventHandler::init() {
    if (!MoveEventHandler::init()) return false;
    addApplicableEvent(kCountDown);
    addApplicableEvent(kHopNow);
    period_ = TessavonConfiguration::getSharedInstance()->revedizMoveEvery() - 1;
    return true;
}

bool FlyRandomlyEventHandler::canMoveNow() {
    // With period_ 3 and the counter at 0, four calls return false and raise it to 4; the fifth
    // returns true and sets it back to 0.
    if (period_ < counter_) {
        counter_ = 0;
        return true;
    }
    ++counter_;
    return false;
}

bool FlyRandomlyEventHandler::isPositionOneOf(const PointF& cell, RefArray* cells) {
    return RandomMoves::isPositionOneOf(cell, cells);
}

RefArray* FlyRandomlyEventHandler::getPositionsToAvoid(TessavonEvent* event) {
    return RandomMoves::positionsToAvoid(event);
}

void FlyRandomlyEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    if (event == nullptr) return;
    // canMoveNow stands first so that it runs for kHopNow as well: a forced hop also advances or
    // resets the counter.
    if (!canMoveNow() && event->getType() != kHopNow) return;
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    if (land == nullptr || scene == nullptr) return;
    const PointF here = getGridPositionWithContext(getCharacter(), context);
    const int last = land->getMaxPossibleRows() - 1;
    PointF cell;
    // If no cell can be drawn, the character stays put and lastCell_ keeps its value.
    if (!RandomMoves::drawCell(last, last, lastCell_, here, getPositionsToAvoid(event), cell)) return;
    // Remembers the cell being left, which the next draw receives along with the current one.
    lastCell_ = here;
    // This replaces the event's data, so the cells to avoid have to be taken from the event before
    // this point.
    event->setData(RefVec2::create(scene->getGridPtFromLayerToLevel(cell)));
    move(event, context);
}

void FlyRandomlyEventHandler::raiseEvent(EventType type, TessavonEvent* event, EventContext* context) {
    MoveEventHandler::raiseEvent(type, event, context);
    raiseMoveEndedOnArrival(type, event, context);
}

ActionStep* FlyRandomlyEventHandler::buildJumpAction(TessavonEvent*, EventContext*) { return buildGlide(kJumpTime); }
