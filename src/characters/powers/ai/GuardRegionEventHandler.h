#pragma once
#include "characters/powers/ai/BasePeriodicActionEventHandler.h"

// A designed level's guard: on the level's count-down ticks (kLevelCountDown
// only) it waits 5 to 8 ticks, then walks to one end of its region: the
// cells of its origin row within its movement range of its origin column;
// to the right end when it stands on the left end, else to the left end.
// The end of a walk, a reincarnation, a stop or a halt starts a new wait.
class GuardRegionEventHandler : public BasePeriodicActionEventHandler {
public:
    static GuardRegionEventHandler* create();

    // A layer cell of the event's target's region.
    virtual PointF findNextDestinationWithEventWithContext(TessavonEvent* event, EventContext* context);

    bool init() override;
    bool isValidEvent(TessavonEvent* event) override;
    void onPerformPeriodicActionWithContext(TessavonEvent* event, EventContext* context) override;
};
