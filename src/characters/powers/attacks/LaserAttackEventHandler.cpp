/*
 * Answers a step near the hero with a timed script on the monster: back off, fire, burn, return.
 * Both sides are halted and flagged before the script starts, and the monster's attacking flag is
 * cleared by the last step. The handler acts only when the context's monster is the character it
 * belongs to.
 */
#include "characters/powers/attacks/LaserAttackEventHandler.h"

#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/SkeletonAnimator.h"
#include "engine/actions/Actions.h"

using AttackScript::Positions;
using HeroReaction::callKeeping;

LaserAttackEventHandler* LaserAttackEventHandler::create() { return makeAutoreleased<LaserAttackEventHandler>(); }

bool LaserAttackEventHandler::init() {
    if (!BaseAttackEventHandler::init()) return false;
    addApplicableEvent(kAfterStep);
    return true;
}

void LaserAttackEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    if (event == nullptr || !AttackScript::read(context, Positions::kGround, s) || !AttackScript::canStrike(s)) return;
    // The handler also hears steps of the other side, so the monster in the context is compared
    // with its own character. No event type bypasses the reach test here.
    if (static_cast<Character*>(s.monster) != getCharacter() || !AttackScript::inReach(s, 0.8f)) return;

    raiseEvent(kHaltMove, event, context, nullptr, s.monster);
    raiseEvent(kHaltMove, event, context, nullptr, s.hero);
    s.monster->resetCharacter();
    s.monster->setIsAttacking(true);
    s.hero->setIsVictimOfOpponentsPower(true);

    // It backs away from the hero and rises.
    SceneNode* node = s.monster->getCharacterNode();
    // Without a character node the size is zero; both moves then go nowhere, but the script keeps
    // its timing.
    const SizeF size = node != nullptr ? node->getBoundingBox().size : SizeF();
    const bool heroOnRight = s.heroAt.x > s.monsterAt.x;
    // The flip follows the hero's side and the retreat goes the opposite way. For a box 80 wide
    // and 120 high with the hero on the right, away is (-40, 30); the later move by (40, -30)
    // cancels it.
    s.monster->setFlipX(heroOnRight);
    const PointF away(heroOnRight ? -size.width / 2.0f : size.width / 2.0f, size.height / 4.0f);

    RefPtr<SkeletonCharacter> monster(s.monster);
    // The steps add up as 0.5 s of retreat and 0.3 s of wait, so the burn comes at 0.8 s; 0.7 s
    // more and 0.5 s of return end the script at 2.0 s.
    monster->runAction(SequenceStep::create({
        MoveByStep::create(0.5f, away),
        callKeeping(event, context,
                    [monster](TessavonEvent*, EventContext* c) {
                        monster->playAnimationLoop("laser_attack", false);
                        AttackScript::playSound(c->getScene(), "laser.aac");
                    }),
        DelayStep::create(0.3f),
        AttackScript::strikeHero(this, event, context, s.hero, kBurnt, true),
        DelayStep::create(0.7f),
        MoveByStep::create(0.5f, PointF(-away.x, -away.y)),
        CallStep::create([monster]() {
            // The flag is dropped only after the return move, so the monster counts as attacking
            // until it is back in place.
            monster->setIsAttacking(false);
            monster->fullResetCharacter();
        }),
    }));
}
