/*
 * Picks the cell a computer-played character walks to next. The base class handles the periodic
 * wait, whose length comes from getWaitTimeoutRhs; when it is over,
 * onPerformPeriodicActionWithContext draws whether to aim right or wrong, finds a cell and raises
 * kMoveTo with it. Each search that finds no usable candy ends in getRandomPositionWithContext, so
 * a destination is always sent.
 */
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"

#include <algorithm>
#include <cmath>

#include "app/RefVec2.h"
#include "app/TessavonRandom.h"
#include "app/TessavonUtil.h"
#include "board/GameController.h"
#include "board/grid/LandGrid.h"
#include "characters/Character.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/EventContext.h"
#include "engine/RefArray.h"

ChooseCandyTargetEventHandler* ChooseCandyTargetEventHandler::create() {
    return makeAutoreleased<ChooseCandyTargetEventHandler>();
}

bool ChooseCandyTargetEventHandler::init() {
    if (!BasePeriodicActionEventHandler::init()) return false;
    for (EventType type : {kCountDown, kMoveEnded, kAfterReincarnate, kStopAfterStep, kHaltMove}) {
        addApplicableEvent(type);
    }
    return true;
}

// The fewer correct cells share the total, the longer the wait. A total of 12 on 5 cells gives m =
// 3 and a wait of 4 to 6; 40 on 5 would give 8, is capped at 5 and waits 6 to 8. With no scene, or
// a total of 0, m stays 0 and the wait is 1 to 3.
int ChooseCandyTargetEventHandler::getWaitTimeoutRhs(EventContext* context) {
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    int m = 0;
    if (scene != nullptr) {
        const int total = scene->getTotalCorrectAnswers();
        RefPtr<RefArray> cells(scene->getAnswersPositions());
        const int count = cells ? static_cast<int>(cells->count()) : 0;
        if (count > 0) {
            // The division must be done in double: as integers 12 / 5 would already be 2 before
            // ceil could round it up to 3.
            m = std::min(static_cast<int>(std::ceil(static_cast<double>(total) / count)), 5);
        } else {
            m = total > 0 ? 5 : 0;  // no correct cell left: the ratio has no value
        }
    }
    return TessavonRandom::getSharedInstance()->randomBetweenAnd(m + 1, m + 3);
}

void ChooseCandyTargetEventHandler::onPerformPeriodicActionWithContext(TessavonEvent* event, EventContext* context) {
    if (event == nullptr) return;
    // The numbers 1 to 90 out of 1 to 100 count as correct, which is 90 percent.
    const bool correct = TessavonRandom::getSharedInstance()->randomBetweenAnd(1, 100) < 91;
    const PointF destination = findNextDestinationWithEventWithContext(correct, event, context);
    raiseEvent(kMoveTo, BaseEvent::createEvent(kMoveTo, RefVec2::create(destination), event), context);
}

PointF ChooseCandyTargetEventHandler::findNextDestinationWithEventWithContext(bool correct, TessavonEvent*,
                                                                              EventContext* context) {
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    Character* character = getCharacter();
    if (scene == nullptr || land == nullptr || character == nullptr) return getRandomPositionWithContext(context);
    RefPtr<RefArray> cells(correct ? scene->getAnswersPositions() : scene->getInCorrectAnswersPositions());
    if (!cells || cells->empty()) return getRandomPositionWithContext(context);
    const PointF own = land->content2GridCoord(character->getPosition() - scene->getPosition());
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    const int count = static_cast<int>(cells->count());
    // Each draw is made from the full list, so the same entry can come up again. The number of
    // draws is limited to the size of the list, which ends the loop even when the own cell is the
    // only entry; the fallback below then takes over.
    for (int draw = 0; draw < count; ++draw) {
        auto* entry = cells->atAs<RefVec2>(static_cast<std::size_t>(random->randomBetweenAnd(0, count - 1)));
        if (entry == nullptr || entry->getPosition() == own) continue;
        const PointF cell = entry->getPosition();
        return PointF(std::max(0.0f, cell.x), std::max(0.0f, cell.y));
    }
    return getRandomPositionWithContext(context);
}

PointF ChooseCandyTargetEventHandler::getRandomPositionWithContext(EventContext* context) {
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    Character* character = getCharacter();
    // Without a land or a character the own cell is (-1, -1), which can't be drawn, so the first
    // draw is accepted.
    const PointF own = land != nullptr && character != nullptr ? land->content2GridCoord(character->getPosition())
                                                               : PointF(-1.0f, -1.0f);
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    // Columns run from 0 to 5 and rows from 0 to 5 on a tablet or 0 to 3 elsewhere. That leaves
    // plenty of other cells, so the loop below soon finds one.
    const int lastRow = TessavonUtil::getSharedInstance()->isTablet() ? 5 : 3;
    PointF cell;
    do {
        cell = PointF(static_cast<float>(random->randomBetweenAnd(0, 5)),
                      static_cast<float>(random->randomBetweenAnd(0, lastRow)));
    } while (cell == own);
    return cell;
}
