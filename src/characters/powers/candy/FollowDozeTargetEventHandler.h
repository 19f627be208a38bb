#pragma once
#include "characters/powers/ai/BasePeriodicActionEventHandler.h"

// Razurozad's chase, on a designed level's count-down ticks only: after its
// wait it walks to the hero's cell while the hero is within 3 columns and 3
// rows of its home cell, and home otherwise.
class FollowDozeTargetEventHandler : public BasePeriodicActionEventHandler {
public:
    static FollowDozeTargetEventHandler* create();

    static constexpr int kChaseReach = 3;

    void onPerformPeriodicActionWithContext(TessavonEvent* event, EventContext* context) override;
    // kLevelCountDown only.
    bool isValidEvent(TessavonEvent* event) override;
    virtual PointF findNextDestinationWithEventWithContext(TessavonEvent* event, EventContext* context);

    bool init() override;
};
