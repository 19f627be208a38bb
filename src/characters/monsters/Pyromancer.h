/*
 * Declares a monster whose movement hooks work as a pair of phases: three announce a move and one,
 * onReachedDestination(), restores the idle state.
 */
#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The fire world's sorcerer (skeleton "pyromancer"): fire storms
// (PyroAttackEventHandler).
class Pyromancer : public SkeletonCharacter, public BadCharacter {
public:
    static Pyromancer* create();

    Pyromancer() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    IconSize computeIconSizeFromContext(Context) override { return 3; }
    BoxedString* className() override;
    // Reaches 1 along x and 0 along y, whatever the state of the monster.
    PointF getAttackRadius() override { return PointF(1, 0); }
    void stopMovingSideways() override;
    void onAboutToMoveUp() override;
    void onAboutToMoveDown() override;
    void onAboutToMoveSideways() override;
    void onReachedDestination() override;
};
