#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The stinging monster (skeleton "rivuzidi", StingEventHandler): it stings
// a hero in its own cell.
class Rivuzidi : public SkeletonCharacter, public BadCharacter {
public:
    static Rivuzidi* create();

    Rivuzidi() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    BoxedString* className() override;
};
