#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The light world's DJ booth (skeleton "djbooth"): it glides from cell to
// cell flying ("fly") and shows the hero its lasers (BoothAttackEventHandler).
class DJBooth : public SkeletonCharacter, public BadCharacter {
public:
    static DJBooth* create();

    DJBooth() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    IconSize computeIconSizeFromContext(Context) override { return 4; }
    BoxedString* className() override;
    PointF getAttackRadius() override { return PointF(1, 0); }
    void stopMovingSideways() override;
    void onAboutToMoveUp() override;
    void onAboutToMoveSideways() override;
    bool canBuildJumpAction() override { return true; }
    ActionStep* buildJumpAction() override;
};
