/*
 * When its owner's move ends, looks up the tile under the event's target and hands both to the
 * scene, which decides what becomes of the equation.
 */
#include "characters/powers/ai/ChangeEquationEventHandler.h"

#include "board/GameController.h"
#include "characters/consumables/Candy.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"

ChangeEquationEventHandler* ChangeEquationEventHandler::create() {
    return makeAutoreleased<ChangeEquationEventHandler>();
}

bool ChangeEquationEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    addApplicableEvent(kMoveEnded);
    return true;
}

void ChangeEquationEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    Character* target = event != nullptr ? event->getTarget() : nullptr;
    if (scene == nullptr || target == nullptr) return;
    // The cast gives null for an empty cell or a tile of another kind. The scene is called all the
    // same, so it has to accept a null candy.
    auto* candy = dynamic_cast<Candy*>(scene->findCurrentTileForPlayer(target));
    scene->onChangeAnswerFind(target, candy);
}
