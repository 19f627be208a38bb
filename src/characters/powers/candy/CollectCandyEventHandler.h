#pragma once
#include "characters/events/BaseEventHandler.h"

class BaseConsumable;

// Eating: when its character's move ends (kMoveEnded) the candy under it is
// eaten, or the candy of a cell the peer reported (kConsumeCandyAt). At the
// end of its walk the hero eats only the candy the learner selected and
// anyone else what it stands on; a reported candy is eaten whatever is
// selected. A correct candy counts and plays the next of ten eating sounds,
// a wrong one defeats the eater (kDied), an eaten or uneatable one is
// reported as neutral; the board scores each verdict. A reincarnation
// (kBeforeReincarnate) starts the sounds again at the first.
//
// A figure that replays a peer's play eats only what the peer reports,
// nothing where its own walk ends: the peer's board decides what was eaten.
class CollectCandyEventHandler : public BaseEventHandler {
public:
    static CollectCandyEventHandler* create();

    virtual PointF getDestination() const { return destination_; }
    virtual void setDestination(const PointF& cell) { destination_ = cell; }
    // Correct candies eaten.
    virtual int getCandyCount() const { return candyCount_; }
    virtual void setCandyCount(int count) { candyCount_ = count; }
    // For the figure of a peer's hero: no meal where its walk ends.
    void setEatsOnlyReportedCandies(bool only) { eatsOnlyReportedCandies_ = only; }
    // Decides on the candy (or null) and tells the board.
    virtual void consumeCandyEventContext(BaseConsumable* candy, TessavonEvent* event, EventContext* context);
    // The eating sound.
    virtual void collectCandyWithContextWithFind(Character* eater, EventContext* context, BaseConsumable* candy);

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;

    static constexpr int kEatingSounds = 10;

private:
    int soundCounter_ = -1;
    PointF destination_;
    int candyCount_ = 0;
    bool eatsOnlyReportedCandies_ = false;
};
