#pragma once
#include "engine/RefCounted.h"

class RefArray;

// Turns the application strategy's valid worlds into planets. Its shared
// instance lives until the end of the frame that asked for it.
class PlanetsBuilder : public RefCounted {
public:
    static PlanetsBuilder* getSharedInstance();
    ~PlanetsBuilder() override;

    // A new array of `Planet`, one per valid world in ascending sequence.
    virtual RefArray* buildPlanets();
    virtual bool init() { return true; }
};
