#pragma once
#include "characters/powers/ai/BasePeriodicActionEventHandler.h"

class BoxedInteger;

// The magician's appearances: after a wait of 12 to 16 count-down ticks it
// flies in over 1 s from beyond a corner of the board, never the quarter
// that holds the hero (0 top right, 1 bottom right, 2 bottom left, 3 top
// left), does 1 s of magic and raises kAfterAppear; on kSwapBadCharacter or
// kSwapRefused it goes back where it came from and rests 3 s before the next
// wait.
class AppearFromAnywhereEventHandler : public BasePeriodicActionEventHandler {
public:
    static AppearFromAnywhereEventHandler* create();

    // The quarter of the board that holds the hero.
    virtual BoxedInteger* getGoodCharacterDirection(EventContext* context);
    virtual void resetStatus();
    // [event, context].
    virtual void raiseAfterAppearEvent(RefArray* array);

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    int getWaitTimeoutLhs(EventContext* context) override;
    int getWaitTimeoutRhs(EventContext* context) override;
    void onPerformPeriodicActionWithContext(TessavonEvent* event, EventContext* context) override;
};
