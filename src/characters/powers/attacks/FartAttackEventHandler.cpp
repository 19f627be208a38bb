/*
 * Splits the attack between a shared helper, which turns the monster and makes it swing, and a
 * sequence on the hero that carries his reaction. The hero's sequence also ends the monster's
 * part: its last call clears both flips and resets the monster. Its timing therefore has to leave
 * the monster's swing enough room.
 */
#include "characters/powers/attacks/FartAttackEventHandler.h"

#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

using AttackScript::Positions;
using HeroReaction::callKeeping;

FartAttackEventHandler* FartAttackEventHandler::create() { return makeAutoreleased<FartAttackEventHandler>(); }

bool FartAttackEventHandler::init() {
    if (!BaseAttackEventHandler::init()) return false;
    addApplicableEvent(kAfterMove);
    return true;
}

void FartAttackEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    if (event == nullptr || !AttackScript::read(context, Positions::kGround, s) || !AttackScript::canStrike(s)) return;
    // Only the power that belongs to the context's monster goes on, so another monster's handler
    // does not start the same attack.
    if (static_cast<Character*>(s.monster) != getCharacter() || !AttackScript::inReach(s, 1.5f)) return;

    raiseEvent(kHaltMove, event, context, event->getData(), s.hero);
    raiseEvent(kHaltMove, event, context, event->getData(), s.monster);
    s.hero->setIsVictimOfOpponentsPower(true);
    AttackScript::turnAwayAndSwing(s, event, context, {"fart.aac"});

    RefPtr<FartAttackEventHandler> self(this);
    RefPtr<SkeletonCharacter> hero(s.hero);
    RefPtr<SkeletonCharacter> monster(s.monster);
    // The sting comes at 1.0 + 1.0 = 2.0 s. The order hide, raise kStung, show matters: the event
    // and both resets happen while the hero is out of sight.
    hero->runAction(SequenceStep::create({
        DelayStep::create(1.0f),
        CallStep::create([hero]() {
            hero->stopIdleAnimations();
            hero->setState(HeroReaction::kFrightenedState);
        }),
        DelayStep::create(1.0f),
        HideStep::create(),
        callKeeping(event, context,
                    [self, hero, monster](TessavonEvent* e, EventContext* c) {
                        self->raiseEvent(kStung, e, c, e->getData(), hero.get());
                        monster->setFlipX(false);
                        hero->setFlipX(false);
                        monster->resetCharacter();
                    }),
        ShowStep::create(),
    }));
}
