#pragma once
#include "characters/events/BaseEventHandler.h"

// When a monster's move ends on a candy (kMoveEnded), the scene may change
// that candy's equation (`onChangeAnswerFind`, null off a candy); the board
// itself does nothing with it.
class ChangeEquationEventHandler : public BaseEventHandler {
public:
    static ChangeEquationEventHandler* create();

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
};
