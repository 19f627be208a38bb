#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The monster that flips the hero's land row when the hero stands right
// above or below it (skeleton "vidavir", FlipLandEventHandler).
class Vidavir : public SkeletonCharacter, public BadCharacter {
public:
    static Vidavir* create();

    Vidavir() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    BoxedString* className() override;
    PointF getAttackRadius() override { return PointF(0, 1); }
};
