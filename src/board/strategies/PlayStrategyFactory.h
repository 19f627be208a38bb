#pragma once
#include "engine/RefCounted.h"

class BasePlayStrategy;
class GameBoardDetail;

// Turns a board detail into the play strategy of its mode. The factory holds
// no state: `sharedInstance` remembers an autoreleased instance until it is
// released, and a later call makes a fresh one.
class PlayStrategyFactory : public RefCounted {
public:
    static PlayStrategyFactory* sharedInstance();

    PlayStrategyFactory() = default;
    ~PlayStrategyFactory() override;

    // The strategy of the detail's mode, autoreleased and initialised with
    // the detail; null when it cannot be made.
    virtual BasePlayStrategy* getPlayStrategyBy(GameBoardDetail* detail);
    virtual bool init() { return true; }
};
