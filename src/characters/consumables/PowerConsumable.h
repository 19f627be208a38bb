#pragma once

class GoodCharacter;

// A consumable that gives its eater a power-up.
class PowerConsumable {
public:
    virtual ~PowerConsumable() = default;

    // Whether the power-up suits the character now.
    virtual bool isValidForCharacter(GoodCharacter* character) = 0;
};
