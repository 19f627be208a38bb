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
    if (strike.heroRow >= 1) {
        base = static_cast<float>(strike.heroRow - 2);
        tilt = 45.0f;
    } else {
        base = static_cast<float>(strike.heroRow + (TessavonUtil::getSharedInstance()->isTablet() ? 2 : 1));
        tilt = 0.0f;
    }
    if (strike.odd) tilt = -tilt;
    LandGrid* land = context->getLand();
    const PointF strikePoint = land->grid2ContentPoint(
        strike.sideCell.x, base + 1.85f + (strike.sideCell.y - static_cast<float>(strike.lastRow)));
    const PointF swimIn(strike.swimInX, strike.startY);

    RefPtr<SwimAttackSwimEventHandler> self(this);
    RefPtr<SkeletonCharacter> boss(context->getBadCharacter());
    RefPtr<LandRow> row(strike.row);
    const bool odd = strike.odd;
    const int heroRow = strike.heroRow;
    const PointF heroHome = strike.heroHome;
    const PointF rowHome = strike.rowHome;
    boss->runAction(SequenceStep::create({
        MoveToStep::create(1.0f, swimIn),
        CallStep::create([boss, odd]() { boss->setFlipX(!odd); }),
        ParallelStep::create({MoveToStep::create(1.0f, strikePoint), setRootZ(0.2f, 3)}),
        DelayStep::create(1.75f),
        RotateByStep::create(0.25f, tilt),
        HeroReaction::callKeeping(
            event, context,
            [self, boss, row, heroRow, heroHome](TessavonEvent* e, EventContext* c) {
                boss->playAnimationLoop("attack", false);
                AttackScript::playSound(c->getScene(), "whip.aac");
                if (row && row->getSprite() != nullptr) {
                    row->getSprite()->runAction(self->buildRowFall(0.75f));
                }
                RefPtr<TessavonEvent> fallEvent(e);
                RefPtr<EventContext> fallContext(c);
                c->getGoodCharacter()->runAction(SequenceStep::create(
                    {DelayStep::create(0.75f), CallStep::create([self, fallEvent, fallContext, heroRow, heroHome]() {
                         self->fallTest(fallEvent.get(), fallContext.get(), heroRow, heroHome);
                     })}));
            }),
        DelayStep::create(1.0f),
        CallStep::create([boss]() { boss->fullResetCharacter(); }),
        RotateByStep::create(0.25f, -tilt),
        DelayStep::create(0.75f),
        CallStep::create([self, row, rowHome]() { self->returnRow(row.get(), rowHome); }),
        ParallelStep::create({MoveToStep::create(1.0f, swimIn), setRootZ(0.5f, 0)}),
        HeroReaction::callKeeping(event, context, [self](TessavonEvent*, EventContext*) { self->endStrike(); }),
    }));
}
