#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The magic world's dragon (skeleton "darkagon"): it jumps on the hero and
// squashes him (SquashOpponentEventHandler).
class Darkagon : public SkeletonCharacter, public BadCharacter {
public:
    static Darkagon* create();

    Darkagon() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    IconSize computeIconSizeFromContext(Context) override { return 3; }
    BoxedString* className() override;
    PointF getAttackRadius() override { return PointF(1, 0); }
    void stopMovingSideways() override;
    void onAboutToMoveUp() override;
    void onAboutToMoveSideways() override;
};
