/*
 * Filters the event down to a strike by this power's own visible monster, then sets the scene at
 * once and leaves the rest to one sequence on the monster. The hero's defeat is a step of that
 * same sequence, so it cannot drift from the animation's timing. The attacking flag goes up before
 * the first event is raised and comes down in the last step, after the reset.
 */
#include "characters/powers/attacks/DarkBlobAttackEventHandler.h"

#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

using AttackScript::Positions;
using HeroReaction::callKeeping;

DarkBlobAttackEventHandler* DarkBlobAttackEventHandler::create() {
    return makeAutoreleased<DarkBlobAttackEventHandler>();
}

bool DarkBlobAttackEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    addApplicableEvent(kAfterMove);
    return true;
}

void DarkBlobAttackEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    if (event == nullptr || !AttackScript::read(context, Positions::kPlain, s) || !AttackScript::canStrike(s)) return;
    // The monster in the context need not be the one this power belongs to; without the comparison
    // another monster's power could start the swallow too.
    if (!s.monster->isVisible() || static_cast<Character*>(s.monster) != getCharacter()) return;
    if (!AttackScript::inReach(s, 1.5f)) return;

    s.monster->setIsAttacking(true);
    s.monster->playAnimationLoop("attack2", false);
    AttackScript::playSound(s.scene, "suction.aac");
    s.hero->setState(HeroReaction::kFrightenedState);
    raiseEvent(kHaltMove, event, context, event->getData(), s.hero);
    raiseEvent(kHaltMove, event, context, nullptr, s.monster);
    AttackScript::faceEachOther(s);
    s.hero->setIsVictimOfOpponentsPower(true);

    RefPtr<SkeletonCharacter> monster(s.monster);
    monster->runAction(SequenceStep::create({
        DelayStep::create(0.5f),
        CallStep::create([monster]() { monster->stopIdleAnimations(); }),
        DelayStep::create(4.0f),
        AttackScript::strikeHero(this, event, context, s.hero, kDied, false),
        DelayStep::create(1.0f),
        callKeeping(event, context,
                    [monster](TessavonEvent*, EventContext*) {
                        monster->setFlipX(false);
                        // The reset comes before the idle animations are started again, and the
                        // flag is cleared last.
                        monster->fullResetCharacter();
                        monster->startIdleAnimations();
                        monster->setIsAttacking(false);
                    }),
    }));
}
