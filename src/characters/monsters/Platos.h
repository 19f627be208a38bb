#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The magic world's last monster (skeleton "platos"): it travels through
// portals and stings with its tail (TailStingEventHandler).
class Platos : public SkeletonCharacter, public BadCharacter {
public:
    static Platos* create();

    Platos() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    BoxedString* className() override;
    PointF getAttackRadius() override { return PointF(1, 0); }
    void stopMovingSideways() override;
    void onAboutToMoveUp() override;
    void onAboutToMoveSideways() override;
    // Its death loop alone.
    virtual void dieNow();
};
