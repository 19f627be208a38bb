#pragma once
#include "characters/powers/MoveEventHandler.h"

// The fliers' hops: every (revedizMoveEvery + 1)-th count-down tick, or at
// once on kHopNow (which counts as a tick), the character glides to a random
// cell that is neither its own, nor the one it came from, nor listed under
// the event's "avoid"; both coordinates are drawn from 0 .. rows - 1. It
// raises kMoveEnded when it has landed on the cell.
class FlyRandomlyEventHandler : public MoveEventHandler {
public:
    static FlyRandomlyEventHandler* create();

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    using MoveEventHandler::raiseEvent;
    void raiseEvent(EventType type, TessavonEvent* event, EventContext* context) override;
    ActionStep* buildJumpAction(TessavonEvent* event, EventContext* context) override;

    // True on every (period + 2)-th call.
    virtual bool canMoveNow();
    virtual bool isPositionOneOf(const PointF& cell, RefArray* cells);
    virtual RefArray* getPositionsToAvoid(TessavonEvent* event);

    int getPeriod() const { return period_; }

private:
    int counter_ = 0;
    int period_ = 0;
    PointF lastCell_;
};
