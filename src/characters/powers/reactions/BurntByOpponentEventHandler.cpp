/*
 * Plays the burn as one action sequence on the hero and settles its consequences in the last step.
 * The start freezes the hero through HeroReaction, and the final callback takes the life, clears
 * the victim flag and resets the character. The closures hold the handler and the hero, so both
 * outlive the wait.
 */
#include "characters/powers/reactions/BurntByOpponentEventHandler.h"

#include "board/GameController.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/actions/Actions.h"

BurntByOpponentEventHandler* BurntByOpponentEventHandler::create() {
    return makeAutoreleased<BurntByOpponentEventHandler>();
}

bool BurntByOpponentEventHandler::init() {
    if (!MoveEventHandler::init()) return false;
    addApplicableEvent(kBurnt);
    return true;
}

void BurntByOpponentEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    auto* hero = dynamic_cast<SkeletonCharacter*>(getCharacter());
    if (hero == nullptr || event == nullptr) return;
    // Checked before anything is changed, so a rewinding level gets no victim flag and no
    // sequence.
    if (autoRewindIfRequired(event, context)) return;
    HeroReaction::commonStart(this, event, context);
    // Worked out once, up front: later moves of the bad character don't alter the throw.
    const PointF push = HeroReaction::pushCell(hero, context);
    RefPtr<BurntByOpponentEventHandler> self(this);
    RefPtr<SkeletonCharacter> kept(hero);
    hero->runAction(SequenceStep::create({
        HeroReaction::play(hero, "burnt"),
        DelayStep::create(0.5f),
        HeroReaction::play(hero, "damaged_eye_rolling"),
        MoveToStep::create(0.5f, push),
        DelayStep::create(1.0f),
        HideStep::create(),
        DelayStep::create(0.5f),
        CallStep::create([kept]() { kept->setPositionInternal(kept->getOriginPosition()); }),
        ShowStep::create(),
        HeroReaction::callKeeping(event, context, [self, kept](TessavonEvent* e, EventContext* c) {
            // The life is taken directly because this path raises no kDied; the scene can be
            // absent, and then only the state is restored.
            if (c != nullptr && c->getScene() != nullptr) c->getScene()->onReduceLifeOfWithImpact(kept.get(), 1);
            kept->setIsVictimOfOpponentsPower(false);
            // The flag is already down when kVictimStateReset is raised.
            self->raiseEvent(kVictimStateReset, e, c);
            kept->resetCharacter();
        }),
    }));
}
