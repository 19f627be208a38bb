/*
 * Checks the context, then starts two timed sequences that run side by side, one on the monster
 * and one on the hero, with only their durations to keep them in step. The monster's sequence
 * reaches the laser loop at 0.2 + 0.5 + 0.2 = 0.9 s and has no step that ends it. The hero's
 * sequence stops that loop and resets the monster, so a delay changed in one has to be weighed
 * against the other.
 */
#include "characters/powers/attacks/BoothAttackEventHandler.h"

#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

using AttackScript::Positions;
using HeroReaction::callKeeping;

BoothAttackEventHandler* BoothAttackEventHandler::create() { return makeAutoreleased<BoothAttackEventHandler>(); }

bool BoothAttackEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    addApplicableEvent(kAfterMove);
    return true;
}

void BoothAttackEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    if (event == nullptr || !AttackScript::read(context, Positions::kGround, s) || !AttackScript::canStrike(s)) return;
    if (!AttackScript::inReach(s, 1.5f)) return;
    // Kept before anything moves, because the slide back needs the spot the monster set out from.
    const PointF home = s.monsterAt;

    raiseEvent(kHaltMove, event, context, event->getData(), s.hero);
    raiseEvent(kHaltMove, event, context, event->getData(), s.monster);
    s.hero->setIsVictimOfOpponentsPower(true);
    AttackScript::faceEachOther(s);

    const PointF target = AttackScript::besideHero(s);
    // The steps run after this call has returned; the strong references keep the power and both
    // characters alive until then.
    RefPtr<BoothAttackEventHandler> self(this);
    RefPtr<SkeletonCharacter> hero(s.hero);
    RefPtr<SkeletonCharacter> monster(s.monster);
    monster->runAction(SequenceStep::create({
        MoveToStep::create(0.2f, target),
        CallStep::create([monster]() {
            monster->stopIdleAnimations();
            monster->playAnimationLoop("happy_to_mad", false);
        }),
        DelayStep::create(0.5f),
        MoveToStep::create(0.2f, home),
        callKeeping(event, context,
                    [monster](TessavonEvent*, EventContext* c) {
                        monster->playAnimationLoop("attack", true);
                        AttackScript::playSound(c->getScene(), "laser.aac");
                    }),
    }));
    // The hero's burnt reaction shows him again at its end.
    hero->runAction(SequenceStep::create({
        DelayStep::create(1.0f),
        callKeeping(event, context,
                    [self, hero](TessavonEvent* e, EventContext* c) {
                        hero->stopIdleAnimations();
                        hero->setState(HeroReaction::kFrightenedState);
                        self->raiseEvent(kBurnt, e, c, e->getData(), hero.get());
                    }),
        DelayStep::create(1.0f),
        HideStep::create(),
        callKeeping(event, context,
                    [hero, monster](TessavonEvent*, EventContext*) {
                        // The animation was started as a loop, so it has to be stopped here. Both
                        // flips are cleared whatever they were before the attack.
                        monster->stopAnimation("attack");
                        monster->setFlipX(false);
                        hero->setFlipX(false);
                        monster->fullResetCharacter();
                    }),
    }));
}
