/*
 * Turns one portal event into a scripted trip built from two base moves and one long action
 * sequence. applyOnEventWithContext reads both portals from the event's dictionary, halts the
 * hero's walk, marks him as a victim and moves him onto the input cell. The sequence then carries
 * him across and, at its end, calls resetVictimStatusWithContext, which announces the end of the
 * trip and lifts the mark. Nothing else here clears that mark, so the sequence has to run to its
 * end.
 */
#include "characters/powers/moves/GoThroughPortalEventHandler.h"

#include "app/RefVec2.h"
#include "board/grid/LandGrid.h"
#include "characters/figures/Portal.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/EventContext.h"
#include "engine/RefDictionary.h"
#include "engine/actions/Actions.h"

GoThroughPortalEventHandler* GoThroughPortalEventHandler::create() {
    return makeAutoreleased<GoThroughPortalEventHandler>();
}

bool GoThroughPortalEventHandler::init() {
    if (!MoveEventHandler::init()) return false;
    addApplicableEvent(kThroughPortal);
    return true;
}

void GoThroughPortalEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    auto* hero = dynamic_cast<SkeletonCharacter*>(getCharacter());
    auto* portals = event != nullptr ? dynamic_cast<RefDictionary*>(event->getData()) : nullptr;
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    if (hero == nullptr || land == nullptr) return;
    raiseEvent(kHaltMove, event, context);
    RefPtr<Portal> input(portals != nullptr ? portals->getAs<Portal>("input") : nullptr);
    RefPtr<Portal> output(portals != nullptr ? portals->getAs<Portal>("output") : nullptr);
    if (!input || !output) return;
    const PointF inputCell = land->content2GridCoord(input->getOriginPosition());
    const PointF outputCell = land->content2GridCoord(output->getOriginPosition());
    const PointF afterCell(outputCell.x + 1, outputCell.y);

    // The mark goes on before the first move because a target walk takes no further step while it
    // is set; without it, the end of this move could send the hero on along his old path.
    hero->setIsVictimOfOpponentsPower(true);
    move(BaseEvent::createEvent(event->getType(), RefVec2::create(inputCell), event), context);

    // The callbacks run up to 2.75 s after this method returns, so they hold counted references to
    // the handler, the event, the context and both portals.
    RefPtr<GoThroughPortalEventHandler> self(this);
    RefPtr<TessavonEvent> keptEvent(event);
    RefPtr<EventContext> keptContext(context);
    // The two scalings are relative and must cancel out: 0.2 * 5 = 1 gives the hero his old size
    // back. Changing one factor means changing the other.
    hero->runAction(SequenceStep::create({
        ParallelStep::create({FadeOutStep::create(0.25f), ScaleByStep::create(0.25f, 0.2f)}),
        MoveToStep::create(1.0f, output->getOriginPosition()),
        ParallelStep::create({FadeInStep::create(0.5f), ScaleByStep::create(0.5f, 5.0f),
                              CallStep::create([self, keptEvent, keptContext, afterCell]() {
                                  self->move(BaseEvent::createEvent(keptEvent->getType(), RefVec2::create(afterCell),
                                                                    keptEvent.get()),
                                             keptContext.get());
                              })}),
        DelayStep::create(1.0f),
        CallStep::create([self, keptEvent, keptContext, input, output]() {
            input->removeFromParentAndCleanup();
            output->removeFromParentAndCleanup();
            self->resetVictimStatusWithContext(keptEvent.get(), keptContext.get());
        }),
    }));
}

void GoThroughPortalEventHandler::resetVictimStatusWithContext(TessavonEvent* event, EventContext* context) {
    raiseEvent(kMoveEnded, event, context);
    raiseEvent(kVictimStateReset, event, context);
    if (auto* hero = dynamic_cast<SkeletonCharacter*>(getCharacter())) hero->setIsVictimOfOpponentsPower(false);
}
