/*
 * Supplies the strike for the swimming boss, while the base class provides the approach, the
 * return and the retreat. attackOpponentWithEvent lets prepareStrike fill a Strike, works out the
 * height and tilt from the hero's row, and runs everything as one sequence on the boss. If the
 * strike can't be prepared, endStrike is called and no sequence starts.
 */
#include "characters/powers/attacks/SwimAttackSwimEventHandler.h"

#include "app/TessavonUtil.h"
#include "board/grid/LandGrid.h"
#include "board/grid/LandRow.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"

SwimAttackSwimEventHandler* SwimAttackSwimEventHandler::create() {
    return makeAutoreleased<SwimAttackSwimEventHandler>();
}

SwimAttackSwimEventHandler::SwimAttackSwimEventHandler() : BossSwimEventHandler(1.5f, 3) {}

void SwimAttackSwimEventHandler::attackOpponentWithEvent(EventContext* context, TessavonEvent* event) {
    Strike strike;
    if (!prepareStrike(context, strike)) {
        endStrike();
        return;
    }
    float base;
    float tilt;
    // From row 1 up the boss aims relative to the hero's row: row 3 gives base 1, and row 1 gives
    // -1. Row 0 has a fixed base instead, 2 on a tablet and 1 elsewhere.
    if (strike.heroRow >= 1) {
        base = static_cast<float>(strike.heroRow - 2);
        tilt = 45.0f;
    } else {
        base = static_cast<float>(strike.heroRow + (TessavonUtil::getSharedInstance()->isTablet() ? 2 : 1));
        tilt = 0.0f;
    }
    if (strike.odd) tilt = -tilt;
    LandGrid* land = context->getLand();
    // With sideCell.y equal to lastRow, base 1 puts the strike at row 2.85; any difference between
    // the two shifts it by as much.
    const PointF strikePoint = land->grid2ContentPoint(
        strike.sideCell.x, base + 1.85f + (strike.sideCell.y - static_cast<float>(strike.lastRow)));
    // The whip step runs long after this method returns, so it holds its own references to the
    // handler and the boss.
    RefPtr<SwimAttackSwimEventHandler> self(this);
    RefPtr<SkeletonCharacter> boss(context->getBadCharacter());
    // The second rotation undoes the first, so the boss leaves upright. Its reset comes 1.0 s
    // after the whip, later than the 0.75 s handed to strikeRow.
    boss->runAction(SequenceStep::create({
        buildApproach(strike, strikePoint),
        RotateByStep::create(0.25f, tilt),
        HeroReaction::callKeeping(event, context,
                                  [self, boss, strike](TessavonEvent* e, EventContext* c) {
                                      boss->playAnimationLoop("attack", false);
                                      AttackScript::playSound(c->getScene(), "whip.aac");
                                      self->strikeRow(strike, e, c, 0.75f);
                                  }),
        DelayStep::create(1.0f),
        CallStep::create([boss]() { boss->fullResetCharacter(); }),
        RotateByStep::create(0.25f, -tilt),
        DelayStep::create(0.75f),
        buildRowReturn(strike),
        buildRetreat(strike, event, context),
    }));
}
