#pragma once
#include "characters/SkeletonCharacter.h"

// A burning diamond on the boards of the magic world (skeleton
// "diamond_fire"): wherever it is added, a fire burns behind it, from half
// its height, turned and scaled as it is. No health bar.
class DiamondFire : public SkeletonCharacter {
public:
    static DiamondFire* create();

    DiamondFire() = default;
    ~DiamondFire() override;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    bool hasHealth() override { return false; }
    BoxedString* className() override;
    void addToParentZ(SceneNode* parent, int z) override;
    void addToParentZ(NodeInterface* parent, int z) override;
};
