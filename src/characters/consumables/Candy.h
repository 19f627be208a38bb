#pragma once
#include "characters/consumables/BaseConsumable.h"

// The plain board candy: its kind's picture with the equation written on it.
class Candy : public BaseConsumable {
public:
    static Candy* create();
};
