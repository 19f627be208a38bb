/*
 * Filters an earthquake by row and, on a match, freezes the hero, rocks it and hands over to the
 * kStung reaction. The event must carry the struck row, and the context a grid to convert the
 * hero's position with; lacking either, the event is ignored. The damage itself is left to
 * whatever handles kStung.
 */
#include "characters/powers/reactions/EarthquakeByOpponentEventHandler.h"

#include "app/RefVec2.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/actions/Actions.h"

EarthquakeByOpponentEventHandler* EarthquakeByOpponentEventHandler::create() {
    return makeAutoreleased<EarthquakeByOpponentEventHandler>();
}

bool EarthquakeByOpponentEventHandler::init() {
    if (!MoveEventHandler::init()) return false;
    addApplicableEvent(kEarthquake);
    return true;
}

void EarthquakeByOpponentEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    auto* hero = dynamic_cast<SkeletonCharacter*>(getCharacter());
    auto* struck = event != nullptr ? dynamic_cast<RefVec2*>(event->getData()) : nullptr;
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    if (hero == nullptr || struck == nullptr || land == nullptr) return;
    const PointF ground = hero->getGroundPosition();
    // The row is taken from the hero's ground position and compared exactly: a hero on row 3
    // reacts only if the event's y is 3.
    if (land->content2GridCoordY(ground.x, ground.y).y != struck->getPosition().y) return;
    // The same state as in HeroReaction::commonStart, but set before kHaltMove is raised instead
    // of after it.
    hero->setIsVictimOfOpponentsPower(true);
    hero->setIdleAnimations(false);
    hero->setState(HeroReaction::kFrightenedState);
    raiseEvent(kHaltMove, event, context);
    RefPtr<EarthquakeByOpponentEventHandler> self(this);
    std::vector<ActionStep*> steps;
    // The turns are relative and add up to zero, so the hero ends upright: its tilt runs -10, 10,
    // -10, 10, -10, 10, -10, 0. A changed list must keep that sum.
    for (float degrees : {-10.0f, 20.0f, -20.0f, 20.0f, -20.0f, 20.0f, -20.0f, 10.0f}) {
        steps.push_back(RotateByStep::create(0.1f, degrees));
    }
    steps.push_back(HeroReaction::callKeeping(event, context, [self](TessavonEvent* e, EventContext* c) {
        self->raiseEvent(kStung, e, c, e->getData(), self->getCharacter());
    }));
    hero->runAction(SequenceStep::create(steps));
}

void EarthquakeByOpponentEventHandler::resetVictimStateWithContext(TessavonEvent* event, EventContext* context) {
    auto* hero = event != nullptr ? dynamic_cast<SkeletonCharacter*>(event->getTarget()) : nullptr;
    if (hero == nullptr) return;
    hero->setIsVictimOfOpponentsPower(false);
    raiseEvent(kVictimStateReset, event, context);
    hero->resetCharacter();
}
