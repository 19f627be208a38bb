/*
 * Turns the end of the fly's own move, or a direct request, into a separate sting character that
 * travels down the board. The event entry point forwards straight to applyPowerContext, which
 * checks both sides, plays the wing flutter and places a new sting where the monster stands. The
 * helper picks the target cell, and the sting then receives its own move event and context. After
 * that nothing here follows it.
 */
#include "characters/powers/attacks/FlyStingEventHandler.h"

#include <algorithm>
#include <cmath>

#include "app/RefVec2.h"
#include "app/TessavonRandom.h"
#include "board/GameController.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/monsters/DarkFlySting.h"
#include "characters/powers/attacks/AttackScript.h"
#include "engine/actions/Actions.h"

namespace {
constexpr int kStingZ = 10;
constexpr float kStingRowsBeyond = 6.0f;
}  // namespace

FlyStingEventHandler* FlyStingEventHandler::create() { return makeAutoreleased<FlyStingEventHandler>(); }

bool FlyStingEventHandler::init() {
    if (!BaseAttackEventHandler::init()) return false;
    addApplicableEvent(kMoveEnded);
    addApplicableEvent(kFireSting);
    return true;
}

void FlyStingEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    applyPowerContext(event, context);
}

void FlyStingEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    if (event == nullptr || !AttackScript::read(context, AttackScript::Positions::kGround, s)) return;
    // The hero's row must be strictly greater: with the monster on row 5, a hero on row 5 gets no
    // sting and one on row 6 does.
    if (!AttackScript::canStrike(s) || s.heroCell.y <= s.monsterCell.y) return;

    // The reference is captured by the delayed step, so the monster still exists when its idling
    // restarts 2 s later.
    RefPtr<SkeletonCharacter> monster(s.monster);
    monster->stopIdleAnimations();
    monster->playAnimationLoop("attack_wings fluttering", false);
    monster->runAction(SequenceStep::create(
        {DelayStep::create(2.0f), CallStep::create([monster]() { monster->startIdleAnimations(); })}));

    DarkFlySting* sting = DarkFlySting::create();
    if (sting == nullptr) return;
    sting->initCharacter();
    sting->setIsSoundEffectDisabled(true);
    sting->setPosition(s.monsterAt);
    sting->adjustScaleFor(kPlayContext);
    sting->addToParentZ(s.scene->getParent(), kStingZ);

    RefVec2* target = computeFinalStingPositionWithBadPositionWithGoodPosition(s.monsterCell, s.heroCell);
    // The sting is the target of the move event and takes the monster's place in the new context,
    // so whatever handles the flight sees the sting, not the fly, facing the same hero.
    BaseEvent* flight = BaseEvent::createEvent(kMoveTo, target, sting, nullptr, nullptr, kNoEvent);
    BaseEventContext* stingContext = BaseEventContext::createContext(s.land, s.hero, sting, s.scene);
    sting->performActionsOnEventWithContext(flight, stingContext);
}

RefVec2* FlyStingEventHandler::computeFinalStingPositionWithBadPositionWithGoodPosition(const PointF& monsterCell,
                                                                                        const PointF& heroCell) {
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    const int r = random->randomBetweenAnd(0, 9999);
    const int d = random->randomBetweenAnd(0, 4);
    float dx = static_cast<float>(d - 2);
    // One value of r in four aims at the hero. From column 3, a hero on column 8 gives min(5, 2) =
    // 2 and target column 5; a hero on column 2 gives -1 and target column 2. On equal columns the
    // offset is zero and the sting goes straight down.
    if (r % 4 == 0) {
        const float towards = std::min(std::fabs(heroCell.x - monsterCell.x), 2.0f);
        dx = heroCell.x > monsterCell.x ? towards : -towards;
    }
    return RefVec2::create(PointF(monsterCell.x + dx, monsterCell.y + kStingRowsBeyond));
}
