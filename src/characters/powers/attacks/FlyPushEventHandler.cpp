/*
 * Pushes the hero when he and the monster come within 0.8 cell of each other. The hero is halted,
 * the monster flutters, and the side he stands on is packed with the event and context into an
 * array that raiseOnPushedEventOnOpponent turns into one of two punch events. Apart from the
 * return to idle after 2 s, everything happens within the call.
 */
#include "characters/powers/attacks/FlyPushEventHandler.h"

#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/actions/Actions.h"

FlyPushEventHandler* FlyPushEventHandler::create() { return makeAutoreleased<FlyPushEventHandler>(); }

bool FlyPushEventHandler::init() {
    if (!BaseAttackEventHandler::init()) return false;
    addApplicableEvent(kAfterMove);
    // Steps count only when they reach this power by another way than the other character's
    // events, which are filtered below.
    addApplicableEvent(kAfterStep);
    return true;
}

void FlyPushEventHandler::applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext* context) {
    // The hero's single steps do not trigger it, only his arrivals.
    if (event != nullptr && event->getType() != kAfterStep) applyPowerContext(event, context);
}

void FlyPushEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    if (event == nullptr || !AttackScript::read(context, AttackScript::Positions::kGround, s)) return;
    if (!AttackScript::canStrike(s) || !AttackScript::inReach(s, 0.8f)) return;

    raiseEvent(kHaltMove, event, context, event->getData(), s.hero);
    RefPtr<SkeletonCharacter> monster(s.monster);
    monster->stopIdleAnimations();
    monster->playAnimationLoop("attack_wings fluttering", false);
    monster->runAction(SequenceStep::create(
        {DelayStep::create(2.0f), CallStep::create([monster]() { monster->startIdleAnimations(); })}));

    // A hero at x 3.5 with the monster at 3.0 gives 1 and so kPunchedFromLeft; at 2.5, or at the
    // same x, it gives 0 and kPunched.
    const int side = s.heroAt.x > s.monsterAt.x ? 1 : 0;
    raiseOnPushedEventOnOpponent(AttackScript::blowData(event, s.monster, context, side));

    // The icon has to be placed before it is flashed, or it would show at its previous spot.
    positionImpactIconForOpponent(s.scene, s.hero);
    showImpact(s.scene);
    AttackScript::playSound(s.scene, "thud.aac");
}

void FlyPushEventHandler::raiseOnPushedEventOnOpponent(RefArray* array) {
    auto* event = array != nullptr ? array->atAs<TessavonEvent>(0) : nullptr;
    auto* context = array != nullptr ? array->atAs<EventContext>(1) : nullptr;
    auto* side = array != nullptr ? array->atAs<BoxedInteger>(2) : nullptr;
    // The array holds event, context and side in that order. The context is not checked here and
    // is passed on as it is.
    if (event == nullptr || side == nullptr) return;
    raiseEvent(side->getValue() == 1 ? kPunchedFromLeft : kPunched, event, context, nullptr);
    if (Character* monster = event->getTarget()) monster->removeEventListenersForTarget(this);
}
