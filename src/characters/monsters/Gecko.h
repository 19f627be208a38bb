#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The light world's gecko (skeleton "gecko"): it jumps straight to the
// candy it picks and zaps the hero (ZapEventHandler).
class Gecko : public SkeletonCharacter, public BadCharacter {
public:
    static Gecko* create();

    Gecko() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    IconSize computeIconSizeFromContext(Context) override { return 0; }
    BoxedString* className() override;
    PointF getAttackRadius() override { return PointF(1, 0); }
    bool canBuildJumpAction() override { return true; }
    ActionStep* buildJumpAction() override;
};
