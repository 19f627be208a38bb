#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The punching monster (skeleton "dozorevu"; its "attack" carries the
// animation event 26 where the punch lands, PunchEventHandler).
class Dozorevu : public SkeletonCharacter, public BadCharacter {
public:
    static Dozorevu* create();

    Dozorevu() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    IconSize computeIconSizeFromContext(Context) override { return 3; }
    BoxedString* className() override;
    int fontSize() override;
};
