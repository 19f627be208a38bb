#pragma once
#include "characters/events/BaseEventHandler.h"

// Tells the board that its hero has stepped, come back or been freed
// (kAfterStep, kAfterReincarnate, kVictimStateReset): the scene's
// `onAfterMovePlayer` with the event.
class NotifySceneOnMoveEventHandler : public BaseEventHandler {
public:
    static NotifySceneOnMoveEventHandler* create();

    virtual PointF getDestination() const { return destination_; }
    virtual void setDestination(const PointF& cell) { destination_ = cell; }
    virtual int getCandyCount() const { return candyCount_; }
    virtual void setCandyCount(int count) { candyCount_ = count; }

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;

private:
    PointF destination_;
    int candyCount_ = 0;
};
