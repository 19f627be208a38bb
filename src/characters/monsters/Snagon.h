#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The fire world's dragon (skeleton "snagon"): it jumps from cell to cell,
// guards its stretch of a designed level and breathes fireballs
// (BurnOpponentEventHandler).
class Snagon : public SkeletonCharacter, public BadCharacter {
public:
    static Snagon* create();

    Snagon() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    BoxedString* className() override;
    PointF getAttackRadius() override { return PointF(1, 0); }
    void onAboutToMoveUp() override;
    void onAboutToMoveDown() override;
    void onAboutToMoveSideways() override;
    void onReachedDestination() override;
    bool canBuildJumpAction() override { return true; }
    ActionStep* buildJumpAction() override;
};
