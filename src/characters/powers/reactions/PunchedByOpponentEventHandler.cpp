/*
 * Turns a punch from either side into a delayed kStung: the hero is frozen now, and the harm is
 * left to the handler of that second event.
 */
#include "characters/powers/reactions/PunchedByOpponentEventHandler.h"

#include "characters/SkeletonCharacter.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/actions/Actions.h"

PunchedByOpponentEventHandler* PunchedByOpponentEventHandler::create() {
    return makeAutoreleased<PunchedByOpponentEventHandler>();
}

bool PunchedByOpponentEventHandler::init() {
    if (!MoveEventHandler::init()) return false;
    addApplicableEvent(kPunched);
    addApplicableEvent(kPunchedFromLeft);
    return true;
}

void PunchedByOpponentEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    // The plain Character type is enough to run the sequence. One that is not a SkeletonCharacter
    // is still stung, though commonStart then sets no victim state on it.
    Character* hero = getCharacter();
    if (hero == nullptr || event == nullptr) return;
    HeroReaction::commonStart(this, event, context);
    RefPtr<PunchedByOpponentEventHandler> self(this);
    hero->runAction(SequenceStep::create({
        DelayStep::create(0.5f),
        HeroReaction::callKeeping(event, context, [self](TessavonEvent* e, EventContext* c) {
            // The punch's data is passed on unchanged.
            self->raiseEvent(kStung, e, c, e->getData(), self->getCharacter());
        }),
    }));
}
