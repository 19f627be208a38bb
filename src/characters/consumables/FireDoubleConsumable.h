#pragma once
#include "characters/consumables/BasePowerConsumable.h"

// The fire power-up on the board: gives a new FireDoublePowerUp and glows
// after its first entry.
class FireDoubleConsumable : public BasePowerConsumable {
public:
    static FireDoubleConsumable* create();

    BasePowerUp* getPowerUp() override;
    bool isValidForCharacter(GoodCharacter* character) override;
    void onEnter() override;
    void onExit() override;
    // A copy for the power-up figure too.
    void runActionOnChildren(ActionStep* action) override;

protected:
    const char* powerUpCharacterName() const override { return "firedouble_powerup"; }
    int powerUpCharacterTag() const override { return 102021; }
    TessavonColor* glowColor() override;
};
