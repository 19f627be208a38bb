#pragma once
#include "characters/consumables/BasePowerConsumable.h"

// The health power-up on the board: for a damaged eater inside a designed
// level it gives one life point back.
class HealthConsumable : public BasePowerConsumable {
public:
    static HealthConsumable* create();

    // Below 100 percent health.
    bool isValidForCharacter(GoodCharacter* character) override;
    void onConsumedBy(Character* character) override;
    void onExit() override;

protected:
    const char* powerUpCharacterName() const override { return "health_powerup"; }
    int powerUpCharacterTag() const override { return 102022; }
};
