#pragma once
#include "characters/powerups/BasePowerUp.h"

// What a character holds when it has no power-up.
class NoPowerUp : public BasePowerUp {
public:
    static NoPowerUp* create();
    BoxedString* getClassName() override;
};
