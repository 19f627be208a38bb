/*
 * Gives each step one fixed duration and chooses between the inherited jump and glide by the
 * direction the character faces.
 */
#include "characters/powers/moves/PyroMoveEventHandler.h"

#include "characters/Character.h"

PyroMoveEventHandler* PyroMoveEventHandler::create() { return makeAutoreleased<PyroMoveEventHandler>(); }

float PyroMoveEventHandler::getJumpTime(TessavonEvent*) { return kStepTime; }

ActionStep* PyroMoveEventHandler::buildJumpAction(TessavonEvent* event, EventContext*) {
    Character* character = getCharacter();
    if (character == nullptr) return nullptr;
    const Direction direction = character->getDirection();
    // A character without a direction jumps too; the remaining directions glide.
    if (direction == kDirectionDown || direction == kDirectionNone) return buildBaseJump(event);
    return buildGlide(kStepTime);
}
