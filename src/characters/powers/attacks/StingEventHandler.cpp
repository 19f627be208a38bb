/*
 * Turns an accepted event into one action sequence that runs on the monster. applyPowerContext
 * reads both sides into a Sides record, halts hero and monster, marks the hero as victim and only
 * then starts the sequence. The flight is built from relative moves, so the way out and the way
 * back have to cancel each other. The last step resets the monster once the strike is over.
 */
#include "characters/powers/attacks/StingEventHandler.h"

#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

using AttackScript::Positions;
using HeroReaction::callKeeping;

StingEventHandler* StingEventHandler::create() { return makeAutoreleased<StingEventHandler>(); }

bool StingEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    addApplicableEvent(kAfterMove);
    addApplicableEvent(kStingNow);
    return true;
}

void StingEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    if (event == nullptr || !AttackScript::read(context, Positions::kGround, s) || !AttackScript::canStrike(s)) return;
    // The very cell, not a distance.
    if (s.heroCell != s.monsterCell && event->getType() != kStingNow) return;

    s.monster->playAnimationLoop("player_attack_3", false);
    raiseEvent(kHaltMove, event, context, event->getData(), s.hero);
    raiseEvent(kHaltMove, event, context, nullptr, s.monster);
    // While this flag is set, CollectCandyEventHandler ignores the end of the hero's walk, so he
    // eats nothing during the attack.
    s.hero->setIsVictimOfOpponentsPower(true);

    SceneNode* heroRoot = s.hero->getRootNode();
    // Both distances scale with the hero's drawn size: a root node 100 high and 100 wide at scale
    // 0.2 gives a rise of 100 and a swoop of 30.
    const float rise = heroRoot->getContentSize().height * heroRoot->getScaleY() * 5.0f;
    const float swoop = heroRoot->getContentSize().width * heroRoot->getScaleX() * 1.5f;
    RefPtr<SkeletonCharacter> monster(s.monster);
    // The moves must add up to zero, since no step restores the position: sideways -swoop +
    // swoop/2 + swoop/2, upwards rise - rise/2 - rise/2. A change to one move needs a matching
    // change in another.
    monster->runAction(SequenceStep::create({
        CallStep::create([monster]() { monster->stopIdleAnimations(); }),
        MoveByStep::create(0.4f, PointF(0.0f, rise)),
        MoveByStep::create(0.4f, PointF(-swoop, 0.0f)),
        MoveByStep::create(0.2f, PointF(swoop / 2.0f, -rise / 2.0f)),
        AttackScript::strikeHero(this, event, context, s.hero, kStung, true, "zap.aac"),
        DelayStep::create(1.0f),
        MoveByStep::create(0.0f, PointF(swoop / 2.0f, -rise / 2.0f)),
        callKeeping(event, context, [monster](TessavonEvent*, EventContext*) { monster->resetCharacter(); }),
    }));
}
