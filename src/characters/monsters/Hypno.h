#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The hypnotist of the magic world (skeleton "hypno", HypnotiseEventHandler).
class Hypno : public SkeletonCharacter, public BadCharacter {
public:
    static Hypno* create();

    Hypno() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    BoxedString* className() override;
    PointF getAttackRadius() override { return PointF(1, 0); }
};
