#pragma once
#include "characters/shots/BaseShot.h"

// The plain shot: the candy picture, impact 1.
class DefaultShot : public BaseShot {
public:
    static DefaultShot* create();
    // A consumable without a picture gives a shot without one (one log line).
    static DefaultShot* createWithConsumable(Consumable* consumable);
    virtual bool initWithConsumable(Consumable* consumable);
};
