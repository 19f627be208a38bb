#pragma once
#include "characters/powers/ai/BasePeriodicActionEventHandler.h"

// A monster's choice of where to walk, on count-down ticks: after its wait
// it heads for a correct candy nine times out of ten and for a wrong one
// otherwise, a candy not on its own cell, or a random cell when there is
// none; it asks its mover with kMoveTo. The end of the walk (kMoveEnded), a
// reincarnation or a halt restart the wait.
class ChooseCandyTargetEventHandler : public BasePeriodicActionEventHandler {
public:
    static ChooseCandyTargetEventHandler* create();

    // m + 1 .. m + 3 ticks, m the candies each correct cell stands for,
    // rounded up, at most 5.
    int getWaitTimeoutRhs(EventContext* context) override;
    void onPerformPeriodicActionWithContext(TessavonEvent* event, EventContext* context) override;
    // The cell to walk to.
    virtual PointF findNextDestinationWithEventWithContext(bool correct, TessavonEvent* event, EventContext* context);
    // A cell of the board that is not the character's own.
    virtual PointF getRandomPositionWithContext(EventContext* context);

    bool init() override;
};
