#pragma once
#include "characters/SkeletonCharacter.h"

// The pulsing cover of a shape candy: "effects/<colour>/<colour>_effects"
// playing "effects" for ever. The character's name is the colour.
class PulseEffectCharacter : public SkeletonCharacter {
public:
    static constexpr const char* kAnimation = "effects";

    static PulseEffectCharacter* create();
    virtual bool initEffectCharacter(BoxedString* colour);

    RefArray* getLookupPath(bool flag) override;
    bool hasHealth() override { return false; }
    IconSize computeIconSizeFromContext(Context) override { return 1; }
    BoxedString* className() override;
};
