/*
 * Halts the monster, puts it into two looping animations and raises the hypnosis on the hero, all
 * within one call. No action is scheduled, so nothing here ends the loops or returns the monster
 * to idling.
 */
#include "characters/powers/attacks/HypnotiseEventHandler.h"

#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

using AttackScript::Positions;
using HeroReaction::callKeeping;

HypnotiseEventHandler* HypnotiseEventHandler::create() { return makeAutoreleased<HypnotiseEventHandler>(); }

bool HypnotiseEventHandler::init() {
    if (!BaseAttackEventHandler::init()) return false;
    addApplicableEvent(kAfterStep);
    addApplicableEvent(kHypnotiseNow);
    return true;
}

void HypnotiseEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    if (event == nullptr || !AttackScript::read(context, Positions::kGround, s) || !AttackScript::canStrike(s)) return;
    // The direct request skips only the distance test; canStrike must still agree. At 2 cells a
    // step does nothing, while the request goes through.
    if (!AttackScript::inReach(s, 1.5f) && event->getType() != kHypnotiseNow) return;

    raiseEvent(kHaltMove, event, context, nullptr, s.monster);
    // The monster is halted, reset and taken out of idling before the loops start, so that they
    // begin from a settled state.
    s.monster->fullResetCharacter();
    s.monster->stopIdleAnimations();
    s.monster->playAnimationLoop("player_attack_2", true);
    s.monster->playAnimationLoop("hand_wave", true);
    raiseEvent(kHypnotised, event, context, event->getData(), s.hero);
}
