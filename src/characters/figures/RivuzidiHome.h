#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// Rivuzidi standing idle beside the story home screen's buttons (skeleton
// "rivuzidi_home"). No powers, no health bar; its initialiser answers false,
// which callers ignore.
class RivuzidiHome : public SkeletonCharacter, public BadCharacter {
public:
    static RivuzidiHome* create();

    RivuzidiHome() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    bool hasHealth() override { return false; }
    BoxedString* className() override;
};
