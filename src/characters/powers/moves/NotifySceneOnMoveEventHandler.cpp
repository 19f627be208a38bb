/*
 * Passes each of its three event types straight to the scene in the context, without looking at
 * the event; with no context or no scene it does nothing, and neither the destination nor the
 * candy count plays a part.
 */
#include "characters/powers/moves/NotifySceneOnMoveEventHandler.h"

#include "board/GameController.h"
#include "characters/events/EventContext.h"

NotifySceneOnMoveEventHandler* NotifySceneOnMoveEventHandler::create() {
    return makeAutoreleased<NotifySceneOnMoveEventHandler>();
}

bool NotifySceneOnMoveEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    for (EventType type : {kAfterStep, kAfterReincarnate, kVictimStateReset}) addApplicableEvent(type);
    return true;
}

void NotifySceneOnMoveEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    if (context != nullptr && context->getScene() != nullptr) context->getScene()->onAfterMovePlayer(event);
}
