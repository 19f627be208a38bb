#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The light world's firefly (skeleton "firefly"): it hops about at random,
// guards its stretch of a designed level and fires its laser at a hero it
// passes (LaserAttackEventHandler).
class FireFly : public SkeletonCharacter, public BadCharacter {
public:
    static FireFly* create();

    FireFly() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    BoxedString* className() override;
    bool canBuildJumpAction() override { return true; }
    ActionStep* buildJumpAction() override;
};
