#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The fire world's party monster (skeleton "party_fig"): it guards its
// stretch of a designed level and farts at the hero (FartAttackEventHandler).
class PartyFig : public SkeletonCharacter, public BadCharacter {
public:
    static PartyFig* create();

    PartyFig() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    BoxedString* className() override;
    PointF getAttackRadius() override { return PointF(1, 0); }
    void stopMovingSideways() override;
    void onAboutToMoveUp() override;
    void onAboutToMoveSideways() override;
    bool canBuildJumpAction() override { return true; }
    ActionStep* buildJumpAction() override;
};
