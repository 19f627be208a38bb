#pragma once
#include "characters/SkeletonCharacter.h"

// The figure a power consumable shows on the board, named after its
// power-up ("firedouble_powerup", "health_powerup"), playing "power_up".
class PowerUpCharacter : public SkeletonCharacter {
public:
    static constexpr const char* kAnimation = "power_up";

    static PowerUpCharacter* create();
    virtual bool initPowerUpCharacter(BoxedString* name);

    bool hasHealth() override { return false; }
    IconSize computeIconSizeFromContext(Context) override { return 1; }
    BoxedString* className() override;
};
