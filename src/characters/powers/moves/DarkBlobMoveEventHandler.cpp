/*
 * Sets the duration of a glide by the character's walking direction and passes it to buildGlide,
 * which makes the step.
 */
#include "characters/powers/moves/DarkBlobMoveEventHandler.h"

#include "characters/Character.h"

DarkBlobMoveEventHandler* DarkBlobMoveEventHandler::create() { return makeAutoreleased<DarkBlobMoveEventHandler>(); }

float DarkBlobMoveEventHandler::getJumpTime(TessavonEvent*) {
    Character* character = getCharacter();
    // Without a character there is no direction, and the sideways time applies.
    const Direction direction = character != nullptr ? character->getDirection() : kDirectionNone;
    if (direction == kDirectionUp) return 0.45f;
    if (direction == kDirectionDown) return 0.5f;
    return 0.7f;
}

ActionStep* DarkBlobMoveEventHandler::buildJumpAction(TessavonEvent* event, EventContext*) {
    return buildGlide(getJumpTime(event));
}
