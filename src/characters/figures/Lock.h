#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The lock over a planet of the planets map that the learner has not
// reached (skeleton "lock"); "open_lock" is its death. No health bar.
class Lock : public SkeletonCharacter, public BadCharacter {
public:
    static Lock* create();

    Lock() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    bool hasHealth() override { return false; }
    BoxedString* className() override;
};
