/*
 * Freezes both sides, then runs a short script on the monster that stings the hero halfway
 * through. The sting event is raised before the hero's own shock animation and sound, so that they
 * follow his reaction to it. The script ends by returning the monster, not the hero, to idling.
 */
#include "characters/powers/attacks/ShockEventHandler.h"

#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

using AttackScript::Positions;
using HeroReaction::callKeeping;

ShockEventHandler* ShockEventHandler::create() { return makeAutoreleased<ShockEventHandler>(); }

bool ShockEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    addApplicableEvent(kAfterMove);
    addApplicableEvent(kTargetInReach);
    return true;
}

void ShockEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    if (event == nullptr || !AttackScript::read(context, Positions::kGround, s) || !AttackScript::canStrike(s)) return;
    // The reach event stands in for the distance test, so a monster can shock a hero who isn't on
    // its row; canStrike still applies.
    if (!AttackScript::inReach(s, 0.8f) && event->getType() != kTargetInReach) return;

    s.hero->setIsVictimOfOpponentsPower(true);
    // Full opacity makes a faded monster visible for its strike.
    s.monster->setOpacity(1.0f);
    raiseEvent(kHaltMove, event, context, nullptr, s.monster);
    raiseEvent(kHaltMove, event, context, nullptr, s.hero);

    // Both characters are used by later steps, so the script holds a reference to each.
    RefPtr<SkeletonCharacter> hero(s.hero);
    RefPtr<SkeletonCharacter> monster(s.monster);
    monster->runAction(SequenceStep::create({
        CallStep::create([monster]() {
            monster->stopIdleAnimations();
            monster->playAnimationLoop("attack_4", false);
        }),
        DelayStep::create(0.5f),
        AttackScript::strikeHero(this, event, context, s.hero, kStung, true),
        callKeeping(event, context,
                    [hero](TessavonEvent*, EventContext* c) {
                        // Runs right after the sting, 0.5 s into the script; the monster idles
                        // again at 1.5 s.
                        AttackScript::playSound(c->getScene(), "zap.aac");
                        hero->playAnimationLoop("shock", false);
                    }),
        DelayStep::create(1.0f),
        CallStep::create([monster]() { monster->startIdleAnimations(); }),
    }));
}
