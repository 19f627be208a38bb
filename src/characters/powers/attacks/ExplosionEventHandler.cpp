/*
 * Turns a close arrival, or a direct order to explode, into one timed sequence on the monster that
 * carries the sound, the hero's burn and the monster's own destruction. The handler starts the
 * animation and halts both sides at once, and the sequence adds the rest at 0.25, 0.5 and 0.7 s.
 * The destruction is raised as an event on the monster, not carried out here.
 */
#include "characters/powers/attacks/ExplosionEventHandler.h"

#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

using AttackScript::Positions;
using HeroReaction::callKeeping;

ExplosionEventHandler* ExplosionEventHandler::create() { return makeAutoreleased<ExplosionEventHandler>(); }

bool ExplosionEventHandler::init() {
    if (!BaseAttackEventHandler::init()) return false;
    addApplicableEvent(kAfterMove);
    addApplicableEvent(kExplodeNow);
    return true;
}

void ExplosionEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    if (event == nullptr || !AttackScript::read(context, Positions::kGround, s) || !AttackScript::canStrike(s)) return;
    // kExplodeNow skips only the distance: a hero out of reach is still burnt, but the context and
    // canStrike checks above apply to it as well.
    if (!AttackScript::inReach(s, 0.8f) && event->getType() != kExplodeNow) return;

    s.monster->stopIdleAnimations();
    s.monster->playAnimationLoop("exploding", false);
    raiseEvent(kHaltMove, event, context, event->getData(), s.hero);
    raiseEvent(kHaltMove, event, context, nullptr, s.monster);
    s.hero->setIsVictimOfOpponentsPower(true);

    RefPtr<ExplosionEventHandler> self(this);
    RefPtr<SkeletonCharacter> monster(s.monster);
    monster->runAction(SequenceStep::create({
        DelayStep::create(0.25f),
        callKeeping(event, context,
                    [](TessavonEvent*, EventContext* c) { AttackScript::playSound(c->getScene(), "explosion.aac"); }),
        DelayStep::create(0.25f),
        AttackScript::strikeHero(this, event, context, s.hero, kBurnt, true),
        DelayStep::create(0.2f),
        callKeeping(event, context,
                    [self, monster](TessavonEvent* e, EventContext* c) {
                        // The monster is reset before kSelfDestroyed is raised, so those who
                        // answer the event find it already reset.
                        monster->fullResetCharacter();
                        // Its reincarnation takes over.
                        self->raiseEvent(kSelfDestroyed, e, c, e->getData(), monster.get());
                        // Follows the event because the idle animations were stopped when the
                        // explosion began.
                        monster->setIdleAnimations(true);
                    }),
    }));
}
