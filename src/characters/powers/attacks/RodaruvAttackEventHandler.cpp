/*
 * Delivers the strike at once, in the same call that starts the monster's animation. The only
 * delayed part is the clean-up of the monster a second later. The hero is left to whatever answers
 * the sting event, as nothing here clears his victim mark.
 */
#include "characters/powers/attacks/RodaruvAttackEventHandler.h"

#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

using AttackScript::Positions;
using HeroReaction::callKeeping;

RodaruvAttackEventHandler* RodaruvAttackEventHandler::create() { return makeAutoreleased<RodaruvAttackEventHandler>(); }

bool RodaruvAttackEventHandler::init() {
    if (!BaseAttackEventHandler::init()) return false;
    addApplicableEvent(kAfterMove);
    addApplicableEvent(kRodaruvAttackNow);
    return true;
}

void RodaruvAttackEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    if (event == nullptr || !AttackScript::read(context, Positions::kGround, s) || !AttackScript::canStrike(s)) return;
    // The direct request replaces nearness only: a hero 3 cells away is struck on request but not
    // after a move.
    if (!AttackScript::inReach(s, 1.5f) && event->getType() != kRodaruvAttackNow) return;

    // The mark is set before the halts and the sting are raised, so handlers of those events
    // already find the hero taken.
    s.hero->setIsVictimOfOpponentsPower(true);
    raiseEvent(kHaltMove, event, context, event->getData(), s.hero);
    raiseEvent(kHaltMove, event, context, event->getData(), s.monster);
    s.monster->setFlipX(s.heroAt.x > s.monsterAt.x);
    s.monster->stopIdleAnimations();
    s.monster->playAnimationLoop("player_attack", false);
    raiseEvent(kStung, event, context, event->getData(), s.hero);

    // The script keeps the monster alive for the 1.0 s until it is turned back and reset.
    RefPtr<SkeletonCharacter> monster(s.monster);
    monster->runAction(SequenceStep::create({DelayStep::create(1.0f), CallStep::create([monster]() {
                                                 monster->setFlipX(false);
                                                 monster->fullResetCharacter();
                                             })}));
}
