#pragma once
#include "characters/shots/BaseShot.h"

// The fire power-up's shot: the candy picture in flames, impact 2.
class FireDoubleShot : public BaseShot {
public:
    static constexpr int kImpact = 2;

    static FireDoubleShot* create();
    // A consumable without a picture gives a shot without one (one log line).
    static FireDoubleShot* createWithConsumable(Consumable* consumable);
    virtual bool initWithConsumable(Consumable* consumable);
};
