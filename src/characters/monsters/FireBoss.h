#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The fire world's lava boss (skeleton "fire_boss"): it swims in the lava
// beyond the board and now and then whips the hero's land row away
// (SwimAttackSwimEventHandler).
class FireBoss : public SkeletonCharacter, public BadCharacter {
public:
    static FireBoss* create();

    FireBoss() = default;

    using SkeletonCharacter::initCharacter;
    // The state is not used.
    bool initCharacter(int state) override;
    bool hasFeelings() override { return true; }
    float getSizeByContext(Context context) override;
    IconSize computeIconSizeFromContext(Context) override { return 3; }
    bool hasHealth() override { return false; }
    BoxedString* className() override;
    PointF getImpactPosition() override;
};
