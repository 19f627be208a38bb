/*
 * Runs the whole trance as one sequence on the hero, ending in kDied and then in a clean-up of the
 * hypnotist. The halt and the victim flag come at once, while the frightened face waits for the
 * sequence's first delay. HeroReaction::commonStart is not used here, since it would also switch
 * the idle animations off.
 */
#include "characters/powers/reactions/HypnotisedByOpponentEventHandler.h"

#include "app/TessavonUtil.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/SkeletonAnimator.h"
#include "engine/actions/Actions.h"

HypnotisedByOpponentEventHandler* HypnotisedByOpponentEventHandler::create() {
    return makeAutoreleased<HypnotisedByOpponentEventHandler>();
}

bool HypnotisedByOpponentEventHandler::init() {
    if (!MoveEventHandler::init()) return false;
    addApplicableEvent(kHypnotised);
    return true;
}

void HypnotisedByOpponentEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    auto* hero = dynamic_cast<SkeletonCharacter*>(getCharacter());
    if (hero == nullptr || event == nullptr) return;
    raiseEvent(kHaltMove, event, context);
    hero->setIsVictimOfOpponentsPower(true);
    SkeletonAnimator* node = hero->getCharacterNode();
    // Half the figure's height. The same value is used for the way up and, negated, for the way
    // down, so the hero lands at the height it left: a box 200 high gives +100, then -100. Without
    // a node it stays level.
    const float rise = node != nullptr ? node->getBoundingBox().size.height / 2.0f : 0.0f;
    // The sequence's closures share these references, which keep the handler and the hero alive
    // until the steps are done.
    RefPtr<HypnotisedByOpponentEventHandler> self(this);
    RefPtr<SkeletonCharacter> kept(hero);
    hero->runAction(SequenceStep::create({
        DelayStep::create(0.1f),
        CallStep::create([kept]() { kept->setState(HeroReaction::kFrightenedState); }),
        DelayStep::create(0.5f),
        MoveByStep::create(0.3f, PointF(0.0f, rise)),
        DelayStep::create(0.5f),
        TessavonUtil::getSharedInstance()->buildShakeSequence(2.0f),
        HeroReaction::play(hero, "damaged_eye_rolling"),
        MoveByStep::create(0.5f, PointF(0.0f, -rise)),
        DelayStep::create(1.0f),
        HeroReaction::callKeeping(event, context, [self](TessavonEvent* e, EventContext* c) {
            // Raised with no data and with the handler's own character as target, whatever the
            // target of the original event was.
            self->raiseEvent(kDied, e, c, nullptr, self->getCharacter());
        }),
        ShowStep::create(),
        HeroReaction::callKeeping(event, context, [](TessavonEvent*, EventContext* c) {
            // Looked up when the step runs, not when the trance began, so the bad character may be
            // absent by then.
            SkeletonCharacter* hypnotist = c != nullptr ? c->getBadCharacter() : nullptr;
            if (hypnotist == nullptr) return;
            // Both attack animations are stopped before the full reset.
            hypnotist->stopAnimation("player_attack_2");
            hypnotist->stopAnimation("hand_wave");
            hypnotist->fullResetCharacter();
        }),
    }));
}
