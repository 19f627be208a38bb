/*
 * Sends the monster to the hero's side, casts, burns him and brings it home again, as one script
 * on the monster. The hero is halted and marked as a victim before the script starts, so he stays
 * put while the monster moves in. The return point and the hero's side are noted at the start and
 * used again at the end.
 */
#include "characters/powers/attacks/PyroAttackEventHandler.h"

#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

using AttackScript::Positions;
using HeroReaction::callKeeping;

PyroAttackEventHandler* PyroAttackEventHandler::create() { return makeAutoreleased<PyroAttackEventHandler>(); }

bool PyroAttackEventHandler::init() {
    if (!BaseAttackEventHandler::init()) return false;
    addApplicableEvent(kAfterMove);
    addApplicableEvent(kPyroAttackNow);
    return true;
}

void PyroAttackEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    if (event == nullptr || !AttackScript::read(context, Positions::kGround, s) || !AttackScript::canStrike(s)) return;
    // A direct request works at any distance, but only after canStrike has agreed.
    if (!AttackScript::inReach(s, 1.5f) && event->getType() != kPyroAttackNow) return;
    // Saved before anything moves, as the script later sends the monster back to exactly this
    // point.
    const PointF home = s.monsterAt;

    raiseEvent(kHaltMove, event, context, event->getData(), s.hero);
    raiseEvent(kHaltMove, event, context, nullptr, s.monster);
    s.hero->setIsVictimOfOpponentsPower(true);
    const bool heroOnRight = AttackScript::faceEachOther(s);

    const PointF target = AttackScript::besideHero(s);
    RefPtr<SkeletonCharacter> monster(s.monster);
    // The move of 0.2 s and the wait of 1.0 s put the burn at 1.2 s; another 1.0 s and the 0.2 s
    // move home end the script at 2.4 s.
    monster->runAction(SequenceStep::create({
        MoveToStep::create(0.2f, target),
        callKeeping(event, context,
                    [monster](TessavonEvent*, EventContext* c) {
                        // Idling is stopped and the setup pose restored before the cast, so that
                        // it starts from a neutral pose. The robe animation is a loop and runs on
                        // until the last step stops it by name.
                        monster->stopIdleAnimations();
                        monster->setToSetupPose();
                        monster->playAnimationLoop("attack", false);
                        monster->playAnimationLoop("robe_flowing_hands_moving", true);
                        AttackScript::playSound(c->getScene(), "fire_storm_short.aac");
                    }),
        DelayStep::create(1.0f),
        AttackScript::strikeHero(this, event, context, s.hero, kBurnt, true),
        DelayStep::create(1.0f),
        MoveToStep::create(0.2f, home),
        callKeeping(event, context,
                    [monster, heroOnRight](TessavonEvent*, EventContext*) {
                        // Only the monster is turned back, and only if the hero stood on its
                        // right.
                        if (heroOnRight) monster->setFlipX(false);
                        monster->stopAnimation("robe_flowing_hands_moving");
                        monster->resetCharacter();
                    }),
    }));
}
