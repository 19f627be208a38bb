/*
 * Runs a dart-and-return attack as one sequence on the monster. applyPowerContext turns away
 * hidden or distant monsters, halts both characters, turns them to each other and marks the hero
 * as victim. The target and the starting point are fixed before the sequence starts, and its last
 * step undoes the turning.
 */
#include "characters/powers/attacks/TailStingEventHandler.h"

#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

using AttackScript::Positions;
using HeroReaction::callKeeping;

TailStingEventHandler* TailStingEventHandler::create() { return makeAutoreleased<TailStingEventHandler>(); }

bool TailStingEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    addApplicableEvent(kAfterMove);
    return true;
}

void TailStingEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    // read has to come first, because the later tests and the whole script work on the Sides it
    // fills.
    if (event == nullptr || !AttackScript::read(context, Positions::kPlain, s) || !AttackScript::canStrike(s)) return;
    if (!s.monster->isVisible() || !AttackScript::inReach(s, 1.5f)) return;

    s.monster->playAnimationLoop("player_attack_3", false);
    raiseEvent(kHaltMove, event, context, event->getData(), s.hero);
    raiseEvent(kHaltMove, event, context, nullptr, s.monster);
    AttackScript::faceEachOther(s);
    s.hero->setIsVictimOfOpponentsPower(true);

    // Half a cell from the hero, on the monster's side.
    const float halfCell = 0.5f * s.cellWidth;
    // With the hero at x 100 and a cell 40 wide, a monster at 180 stops at 120 and one at 20 stops
    // at 80. At equal x it stops on the left. The height stays the monster's own, so the dart is
    // level.
    const PointF target(s.heroAt.x < s.monsterAt.x ? s.heroAt.x + halfCell : s.heroAt.x - halfCell, s.monsterAt.y);
    // The moves are absolute, so the way back needs the position saved before the dart.
    const PointF home = s.monsterAt;
    // The steps outlive this call and hold their own references to both characters.
    RefPtr<SkeletonCharacter> hero(s.hero);
    RefPtr<SkeletonCharacter> monster(s.monster);
    monster->runAction(SequenceStep::create({
        MoveToStep::create(0.2f, target),
        CallStep::create([monster]() {
            monster->stopIdleAnimations();
            monster->playAnimationLoop("player_attack2", false);
        }),
        AttackScript::strikeHero(this, event, context, s.hero, kStung, true, "zap.aac"),
        DelayStep::create(1.0f),
        MoveToStep::create(0.2f, home),
        callKeeping(event, context,
                    [hero, monster](TessavonEvent*, EventContext*) {
                        // Clears the flips faceEachOther may have left on either character;
                        // without this they would stay turned after the attack.
                        monster->setFlipX(false);
                        hero->setFlipX(false);
                        monster->resetCharacter();
                    }),
    }));
}
