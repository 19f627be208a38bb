#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The light world's boss (skeleton "photozenic"): it swims beyond the board
// and now and then blasts the hero's land row away
// (PhotozenicAttackEventHandler).
class Photozenic : public SkeletonCharacter, public BadCharacter {
public:
    static Photozenic* create();

    Photozenic() = default;

    using SkeletonCharacter::initCharacter;
    // The state is not used.
    bool initCharacter(int state) override;
    bool hasFeelings() override { return true; }
    float getSizeByContext(Context context) override;
    IconSize computeIconSizeFromContext(Context) override { return 3; }
    BoxedString* className() override;
    PointF getImpactPosition() override;
};
