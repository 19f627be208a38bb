/*
 * Plays a ranged attack in which the monster never leaves its place. applyPowerContext checks the
 * sides, marks the hero as victim, halts both and runs one sequence on the monster: turn and play
 * the attack, strike the hero, then restore both characters. What the first step changes, the last
 * one puts back.
 */
#include "characters/powers/attacks/ZapEventHandler.h"

#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

using AttackScript::Positions;
using HeroReaction::callKeeping;

ZapEventHandler* ZapEventHandler::create() { return makeAutoreleased<ZapEventHandler>(); }

bool ZapEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    addApplicableEvent(kAfterMove);
    addApplicableEvent(kTargetInReach);
    return true;
}

void ZapEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    if (event == nullptr || !AttackScript::read(context, Positions::kGround, s) || !AttackScript::canStrike(s)) return;
    // kTargetInReach stands in for the distance test, but not for the checks in canStrike above.
    if (!AttackScript::inReach(s, 1.5f) && event->getType() != kTargetInReach) return;

    s.hero->setIsVictimOfOpponentsPower(true);
    // Makes the monster fully opaque, so that it can be seen attacking even if it was faded.
    s.monster->setOpacity(1.0f);
    raiseEvent(kHaltMove, event, context, nullptr, s.monster);
    raiseEvent(kHaltMove, event, context, nullptr, s.hero);

    // The side is decided once, before the script runs. A hero at x 200 and a monster at 120 give
    // true and both are flipped; equal positions give false and neither is.
    const bool heroOnRight = s.heroAt.x > s.monsterAt.x;
    RefPtr<SkeletonCharacter> hero(s.hero);
    RefPtr<SkeletonCharacter> monster(s.monster);
    // The strike comes at 0.5 s and the clean-up at 1.5 s, so the hero's flip lasts for 1.0 s
    // after the hit.
    monster->runAction(SequenceStep::create({
        callKeeping(event, context,
                    [hero, monster, heroOnRight](TessavonEvent*, EventContext* c) {
                        monster->stopIdleAnimations();
                        monster->setFlipX(heroOnRight);
                        hero->setFlipX(heroOnRight);
                        monster->playAnimationLoop("attack", false);
                        AttackScript::playSound(c->getScene(), "zap.aac");
                    }),
        DelayStep::create(0.5f),
        AttackScript::strikeHero(this, event, context, s.hero, kBurnt, true),
        DelayStep::create(1.0f),
        CallStep::create([hero, monster]() {
            // The idle animations stopped in the first step are started again here, after the
            // reset.
            monster->fullResetCharacter();
            monster->startIdleAnimations();
            monster->setFlipX(false);
            hero->setFlipX(false);
        }),
    }));
}
