/*
 * Declares a monster whose movement hooks depend on one another: what the about-to-move hooks
 * stop, onReachedDestination starts again.
 */
#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The light world's chocolate blob (skeleton "darkblob"): it swallows the
// hero (DarkBlobAttackEventHandler).
class DarkBlob : public SkeletonCharacter, public BadCharacter {
public:
    static DarkBlob* create();

    DarkBlob() = default;

    using SkeletonCharacter::initCharacter;
    // The using declaration above keeps the base class's other initCharacter overloads visible,
    // which this override would otherwise hide.
    bool initCharacter() override;
    IconSize computeIconSizeFromContext(Context) override { return 3; }
    BoxedString* className() override;
    PointF getAttackRadius() override { return PointF(1, 0); }
    void stopMovingSideways() override;
    void onAboutToMoveUp() override;
    void onAboutToMoveDown() override;
    void onAboutToMoveSideways() override;
    void onReachedDestination() override;
};
