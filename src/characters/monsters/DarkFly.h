#pragma once
#include "app/TessavonEnum.h"
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// A magician state (State of TessavonEnum).
using MagicianState = State;

// The magician's fly (skeleton "dark_fly_minion"): it hops about at
// random, pushes a hero next to it (FlyPushEventHandler) and launches stings
// at a hero below it (FlyStingEventHandler). It is drawn a little left of
// and below the point it is asked to stand on.
class DarkFly : public SkeletonCharacter, public BadCharacter {
public:
    static DarkFly* create();

    DarkFly() = default;

    using SkeletonCharacter::initCharacter;
    // initCharacterWithState(kDoingMagic).
    bool initCharacter() override;
    // The state is not used.
    virtual bool initCharacterWithState(MagicianState state);
    BoxedString* className() override;
};
