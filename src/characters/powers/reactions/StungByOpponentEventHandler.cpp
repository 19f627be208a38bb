/*
 * Freezes the hero, throws it aside and passes it on to defeat through kDied. No life is taken and
 * no flag is cleared here; ReincarnationEventHandler does both when it handles that event.
 */
#include "characters/powers/reactions/StungByOpponentEventHandler.h"

#include "characters/SkeletonCharacter.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/actions/Actions.h"

StungByOpponentEventHandler* StungByOpponentEventHandler::create() {
    return makeAutoreleased<StungByOpponentEventHandler>();
}

bool StungByOpponentEventHandler::init() {
    if (!MoveEventHandler::init()) return false;
    addApplicableEvent(kStung);
    return true;
}

void StungByOpponentEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    auto* hero = dynamic_cast<SkeletonCharacter*>(getCharacter());
    if (hero == nullptr || event == nullptr) return;
    HeroReaction::commonStart(this, event, context);
    // Fixed before the first delay, so the throw keeps its direction even if the bad character
    // moves meanwhile.
    const PointF push = HeroReaction::pushCell(hero, context);
    RefPtr<StungByOpponentEventHandler> self(this);
    hero->runAction(SequenceStep::create({
        DelayStep::create(0.5f),
        HeroReaction::play(hero, "damaged_eye_rolling"),
        MoveToStep::create(0.5f, push),
        DelayStep::create(1.0f),
        HeroReaction::callKeeping(event, context, [self](TessavonEvent* e, EventContext* c) {
            // Reached 2 s after the sting: 0.5 s frozen, 0.5 s thrown and 1 s at rest. The target
            // is the handler's own character.
            self->raiseEvent(kDied, e, c, nullptr, self->getCharacter());
        }),
    }));
}
