#pragma once
// A character that keeps the power-ups handed to it, for eating tests that
// need no skeleton.
#include <vector>

#include "characters/SkeletonCharacter.h"
#include "characters/powerups/BasePowerUp.h"
#include "engine/RefCounted.h"

class TestHolder : public SkeletonCharacter {
public:
    static TestHolder* create() { return makeAutoreleased<TestHolder>(); }
    void addPowerUp(BasePowerUp* powerUp) override { received.emplace_back(powerUp); }
    std::vector<RefPtr<BasePowerUp>> received;
};
