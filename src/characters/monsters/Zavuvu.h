#pragma once
#include "characters/GoodCharacter.h"
#include "characters/SkeletonCharacter.h"

// 0 free; any other value tied.
enum ZavuvuState : int {
    kZavuvuFree = 0,
    kZavuvuTied = 1,
};

// The hero's friend (skeleton "zavuvu"): tied up ("tied") until the story
// frees it, then idle; it walks by path finding and has no health bar.
class Zavuvu : public SkeletonCharacter, public GoodCharacter {
public:
    static Zavuvu* create();

    Zavuvu() = default;

    virtual ZavuvuState getState() const { return state_; }

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    bool initCharacter(int state) override;
    bool hasHealth() override { return false; }
    BoxedString* className() override;
    virtual bool initCharacter(ZavuvuState state);

private:
    ZavuvuState state_ = kZavuvuFree;
};
