/*
 * Counts ticks, draws a random cell when enough have passed and walks the character there with its
 * own action sequence. applyOnEventWithContext does the counting, the draw and the conversion to a
 * layer cell, then hands over to moveToWithEventWithContext, which raises kBeforeJump at once and
 * the closing events from the last callback. The tick counter and the cell last left are kept
 * between events, and the event itself is reused to carry the target.
 */
#include "characters/powers/moves/GrowRandomlyEventHandler.h"

#include "app/RefVec2.h"
#include "board/GameController.h"
#include "board/grid/LandGrid.h"
#include "characters/Character.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/moves/RandomMoves.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/actions/Actions.h"

GrowRandomlyEventHandler* GrowRandomlyEventHandler::create() { return makeAutoreleased<GrowRandomlyEventHandler>(); }

bool GrowRandomlyEventHandler::init() {
    if (!MoveEventHandler::init()) return false;
    addApplicableEvent(kCountDown);
    return true;
}

bool GrowRandomlyEventHandler::canMoveNow() {
    // The counter climbs to 5 before the test passes: five calls take it from 0 to 5 and return
    // false, the sixth finds 4 < 5, resets it and returns true.
    if (kPeriod < counter_) {
        counter_ = 0;
        return true;
    }
    ++counter_;
    return false;
}

bool GrowRandomlyEventHandler::isPositionOneOf(const PointF& cell, RefArray* cells) {
    return RandomMoves::isPositionOneOf(cell, cells);
}

RefArray* GrowRandomlyEventHandler::getPositionsToAvoid(TessavonEvent* event) {
    return RandomMoves::positionsToAvoid(event);
}

void GrowRandomlyEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    if (event == nullptr || !canMoveNow()) return;
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    if (land == nullptr || scene == nullptr) return;
    const PointF here = getGridPositionWithContext(getCharacter(), context);
    PointF cell;
    // When no cell can be drawn the growth is skipped. The counter has already been reset, so the
    // next attempt comes six ticks later, and lastCell_ keeps its value.
    if (!RandomMoves::drawCell(5, land->getMaxPossibleRows() - 1, lastCell_, here, getPositionsToAvoid(event), cell)) {
        return;
    }
    // Updated after the draw, which still needs the cell the character came from before this one.
    lastCell_ = here;
    const int layer = scene->getScreenIndexFromGridCoordinates(here);
    const PointF target = scene->getLayerGridCoordinatesFromRelativeGridCoordinatesForLayer(cell, layer);
    // Overwrites the event's data, so the avoid list has to be fetched from the event before this
    // point. The events raised from here on carry the target cell.
    event->setData(RefVec2::create(target));
    moveToWithEventWithContext(target, event, context);
}

void GrowRandomlyEventHandler::moveToWithEventWithContext(const PointF& cell, TessavonEvent* event,
                                                          EventContext* context) {
    Character* character = getCharacter();
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    if (character == nullptr || land == nullptr) return;
    raiseEvent(kBeforeJump, event, context);
    const PointF position = land->grid2ContentPoint(cell.x, cell.y);
    character->setCurrentTargetPosition(position);
    RefPtr<GrowRandomlyEventHandler> self(this);
    RefPtr<TessavonEvent> keptEvent(event);
    RefPtr<EventContext> keptContext(context);
    // One second of "walk3" on the spot, one second of movement and one second of "walk_reverse"
    // make up the 3 s before the closing events.
    character->runAction(SequenceStep::create({
        CallStep::create([self]() {
            self->getCharacter()->stopIdleAnimations();
            self->getCharacter()->playAnimationLoop("walk3", false);
        }),
        DelayStep::create(1.0f),
        MoveToStep::create(1.0f, position),
        CallStep::create([self]() { self->getCharacter()->playAnimationLoop("walk_reverse", false); }),
        DelayStep::create(1.0f),
        CallStep::create([self, keptEvent, keptContext]() {
            // The character is reset before the events go out, so that whatever they start is not
            // undone by the reset.
            self->getCharacter()->fullResetCharacter();
            self->raiseEvent(kAfterMove, keptEvent.get(), keptContext.get());
            self->raiseAfterMoveEvent(
                RefArray::createWith({keptEvent.get(), keptContext.get(), BoxedInteger::create(kAfterStep)}));
        }),
    }));
}

void GrowRandomlyEventHandler::raiseEvent(EventType type, TessavonEvent* event, EventContext* context) {
    // The base class handles the event first; the arrival check follows, so a kMoveEnded comes
    // after the event that led to it.
    MoveEventHandler::raiseEvent(type, event, context);
    raiseMoveEndedOnArrival(type, event, context);
}

ActionStep* GrowRandomlyEventHandler::buildJumpAction(TessavonEvent*, EventContext*) { return buildGlide(kJumpTime); }
