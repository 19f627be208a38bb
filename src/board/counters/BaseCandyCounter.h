#pragma once
#include "board/counters/CandyCounter.h"
#include "engine/RefCounted.h"

// The reference-counted base of both counters; no data of its own.
class BaseCandyCounter : public RefCounted, public CandyCounter {
public:
    using CandyCounter::init;
    // The argument-less set-up of `create`.
    virtual bool init() { return true; }
    // Detaches what the counter shows before its owner leaves.
    virtual void onBeforeExit() = 0;

protected:
    BaseCandyCounter() = default;
};
