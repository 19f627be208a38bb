#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// TikTok standing idle beside the story home screen's buttons (skeleton
// "tiktok_home"; its breathing is spelled "brearhing"). No powers, no health bar.
class TikTokHome : public SkeletonCharacter, public BadCharacter {
public:
    static TikTokHome* create();

    TikTokHome() = default;

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    bool hasHealth() override { return false; }
    BoxedString* className() override;
};
