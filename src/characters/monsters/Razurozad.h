#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The fire world's exploding monster (skeleton "razurozad"): it hops after
// the hero, blows itself up next to him (ExplosionEventHandler) and comes
// back through its own reincarnation.
class Razurozad : public SkeletonCharacter, public BadCharacter {
public:
    static Razurozad* create();

    Razurozad() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    IconSize computeIconSizeFromContext(Context) override { return 3; }
    BoxedString* className() override;
    void stopMovingSideways() override;
    void onAboutToMoveUp() override;
    void onAboutToMoveDown() override;
    void onAboutToMoveSideways() override;
};
