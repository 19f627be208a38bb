#pragma once
#include "characters/powers/MoveEventHandler.h"

// The hero on the struck row of an earthquake (kEarthquake with a RefVec2
// whose y is the row) wobbles for 0.8 s and is then stung (kStung on itself
// with the event's data); on another row nothing happens.
class EarthquakeByOpponentEventHandler : public MoveEventHandler {
public:
    static EarthquakeByOpponentEventHandler* create();

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    // Frees the hero again; nothing calls it.
    virtual void resetVictimStateWithContext(TessavonEvent* event, EventContext* context);
};
