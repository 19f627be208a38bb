#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The first monster of the story (skeleton "tiktok"): it walks to candies
// and shocks the hero (ShockEventHandler); it loses a hand at each wound.
class TikTok : public SkeletonCharacter, public BadCharacter {
public:
    static TikTok* create();

    TikTok() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    BoxedString* className() override;
};
