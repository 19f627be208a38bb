/*
 * Plays a jump onto the hero as two scripts that start together, one on each character. They share
 * no signal and stay in step only through their delays, so a change to one timing needs a matching
 * change in the other. The hero's script is the longer one: it raises his death and then undoes
 * the turning of both characters.
 */
#include "characters/powers/attacks/SquashOpponentEventHandler.h"

#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

using AttackScript::Positions;
using HeroReaction::callKeeping;

SquashOpponentEventHandler* SquashOpponentEventHandler::create() {
    return makeAutoreleased<SquashOpponentEventHandler>();
}

bool SquashOpponentEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    addApplicableEvent(kAfterMove);
    return true;
}

void SquashOpponentEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    if (event == nullptr || !AttackScript::read(context, Positions::kGround, s) || !AttackScript::canStrike(s)) return;
    // There is no request event for this attack, so the distance test applies to every trigger.
    if (!AttackScript::inReach(s, 1.5f)) return;
    // Where the hero stands now, and the content point of the monster's own cell.
    const PointF landing = s.heroAt;
    // Both points are fixed before the halts are raised. The monster jumps to where the hero stood
    // at that moment and returns to its cell's point, even if it was off that point when the
    // attack began.
    const PointF homePoint = s.land->grid2ContentPoint(s.monsterCell.x, s.monsterCell.y);

    raiseEvent(kHaltMove, event, context, event->getData(), s.hero);
    raiseEvent(kHaltMove, event, context, event->getData(), s.monster);
    s.hero->setIsVictimOfOpponentsPower(true);
    AttackScript::faceEachOther(s);

    // The handler raises the death 2.6 s from now, so the hero's script keeps it alive until then.
    RefPtr<SquashOpponentEventHandler> self(this);
    RefPtr<SkeletonCharacter> hero(s.hero);
    RefPtr<SkeletonCharacter> monster(s.monster);
    // The jump starts at 0.3 s and lands at 0.8 s; after a rest of 0.5 s the monster is back on
    // its cell at 1.4 s.
    monster->runAction(SequenceStep::create({
        DelayStep::create(0.3f),
        CallStep::create([monster]() {
            monster->stopIdleAnimations();
            monster->playAnimationLoop("player_attack2", false);
        }),
        MoveToStep::create(0.5f, landing),
        DelayStep::create(0.5f),
        MoveToStep::create(0.1f, homePoint),
        CallStep::create([monster]() { monster->resetCharacter(); }),
    }));
    // He is frightened at 0.1 s and squashed at 0.6 s, 0.2 s before the monster's move ends. The
    // death follows at 2.6 s, well after the monster's return.
    hero->runAction(SequenceStep::create({
        DelayStep::create(0.1f),
        CallStep::create([hero]() {
            hero->stopIdleAnimations();
            hero->setState(HeroReaction::kFrightenedState);
        }),
        DelayStep::create(0.5f),
        CallStep::create([hero]() {
            hero->stopIdleAnimations();
            hero->playAnimationLoop("squashed", false);
        }),
        DelayStep::create(2.0f),
        callKeeping(
            event, context,
            [self, hero](TessavonEvent* e, EventContext* c) { self->raiseEvent(kDied, e, c, nullptr, hero.get()); }),
        CallStep::create([hero, monster]() {
            // Both flips are reset here, after the death is raised, since faceEachOther may have
            // turned either character.
            monster->setFlipX(false);
            hero->setFlipX(false);
        }),
    }));
}
