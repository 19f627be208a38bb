#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The sting DarkFly launches (skeleton "darkflySting"): it flies to its
// cell and shocks the hero it meets on the way.
class DarkFlySting : public SkeletonCharacter, public BadCharacter {
public:
    static DarkFlySting* create();

    DarkFlySting() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    bool hasHealth() override { return false; }
    BoxedString* className() override;
};
