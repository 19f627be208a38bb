#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The magic world's tree monster (skeleton "rodaruv"): it grows towards
// random cells and strikes a hero next to it (RodaruvAttackEventHandler).
class Rodaruv : public SkeletonCharacter, public BadCharacter {
public:
    static Rodaruv* create();

    Rodaruv() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    BoxedString* className() override;
    PointF getAttackRadius() override { return PointF(1, 0); }
};
