/*
 * Starts two things side by side on a kMoveTo: a delayed "travel" animation and the base move to
 * the cell in the event. Both work from the same event, whose pause time sets the animation's
 * delay.
 */
#include "characters/powers/moves/MoveDirectlyEventHandler.h"

#include "characters/Character.h"
#include "characters/events/TessavonEvent.h"
#include "engine/actions/Actions.h"

MoveDirectlyEventHandler* MoveDirectlyEventHandler::create() { return makeAutoreleased<MoveDirectlyEventHandler>(); }

bool MoveDirectlyEventHandler::init() {
    if (!MoveEventHandler::init()) return false;
    addApplicableEvent(kMoveTo);
    return true;
}

void MoveDirectlyEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    Character* character = getCharacter();
    if (event == nullptr || character == nullptr) return;
    RefPtr<MoveDirectlyEventHandler> self(this);
    character->runAction(SequenceStep::create({
        DelayStep::create(getPauseTime(event)),
        CallStep::create([self]() { self->getCharacter()->playAnimationLoop("travel", false); }),
    }));
    move(event, context);
}

void MoveDirectlyEventHandler::raiseEvent(EventType type, TessavonEvent* event, EventContext* context) {
    MoveEventHandler::raiseEvent(type, event, context);
    // Runs after the base class has dealt with the event, so kMoveEnded follows the event that
    // reports the arrival.
    raiseMoveEndedOnArrival(type, event, context);
}
