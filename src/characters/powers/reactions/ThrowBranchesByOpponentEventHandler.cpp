/*
 * Reacts through the hook for events raised on another character, not through
 * applyOnEventWithContext as the other reactions do.
 */
#include "characters/powers/reactions/ThrowBranchesByOpponentEventHandler.h"

#include "characters/SkeletonCharacter.h"

ThrowBranchesByOpponentEventHandler* ThrowBranchesByOpponentEventHandler::create() {
    return makeAutoreleased<ThrowBranchesByOpponentEventHandler>();
}

bool ThrowBranchesByOpponentEventHandler::init() {
    if (!MoveEventHandler::init()) return false;
    addApplicableEvent(kBranchesThrown);
    return true;
}

void ThrowBranchesByOpponentEventHandler::applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event,
                                                                                         EventContext* context) {
    // The halt does not depend on the hero: it is raised even when the cast below fails and no
    // victim is marked.
    raiseEvent(kHaltMove, event, context);
    if (auto* hero = dynamic_cast<SkeletonCharacter*>(getCharacter())) hero->setIsVictimOfOpponentsPower(true);
}
