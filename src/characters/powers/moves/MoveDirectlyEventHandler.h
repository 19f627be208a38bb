#pragma once
#include "characters/powers/MoveEventHandler.h"

// Gecko's move: one base step straight to the requested cell, playing
// "travel" once the pause is over; kMoveEnded when it has landed there.
class MoveDirectlyEventHandler : public MoveEventHandler {
public:
    static MoveDirectlyEventHandler* create();

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    using MoveEventHandler::raiseEvent;
    void raiseEvent(EventType type, TessavonEvent* event, EventContext* context) override;
};
