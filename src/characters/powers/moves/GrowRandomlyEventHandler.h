#pragma once
#include "characters/powers/MoveEventHandler.h"

// Rodaruv's growth: every sixth count-down tick it walks ("walk3"), in 1 s,
// to a random cell (columns 0..5, rows 0 .. rows - 1) that is neither its own
// nor the one it came from nor listed under the event's "avoid", plays
// "walk_reverse", and 3 s after the start raises kAfterMove, kAfterStep and,
// on the cell, kMoveEnded.
class GrowRandomlyEventHandler : public MoveEventHandler {
public:
    static GrowRandomlyEventHandler* create();

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    using MoveEventHandler::raiseEvent;
    void raiseEvent(EventType type, TessavonEvent* event, EventContext* context) override;
    ActionStep* buildJumpAction(TessavonEvent* event, EventContext* context) override;

    virtual bool canMoveNow();
    virtual void moveToWithEventWithContext(const PointF& cell, TessavonEvent* event, EventContext* context);
    virtual bool isPositionOneOf(const PointF& cell, RefArray* cells);
    virtual RefArray* getPositionsToAvoid(TessavonEvent* event);

    static constexpr int kPeriod = 4;

private:
    int counter_ = 0;
    PointF lastCell_;
};
