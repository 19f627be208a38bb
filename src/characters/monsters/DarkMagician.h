#pragma once
#include "characters/BadCharacter.h"
#include "characters/SkeletonCharacter.h"

// The dark magician (skeleton "dark_magician", skin "dark_magician"): the
// scene's other character that shows up from a corner of the screen and
// swaps the board's monster for another (AppearFromAnywhereEventHandler,
// ChangeBadCharacterEventHandler). Its state is a State of TessavonEnum:
// mysterious (0) it also has its shadow; looking right (4) it shows its
// right-side face.
class DarkMagician : public SkeletonCharacter, public BadCharacter {
public:
    static DarkMagician* create();

    DarkMagician() = default;

    virtual int getState() const { return state_; }

    using SkeletonCharacter::initCharacter;
    bool initCharacter(int state) override;
    void setState(int state) override;
    RefDictionary* getSlotVsAttachmentsForCurrentState() override;
    bool hasFeelings() override { return true; }
    float getSizeByContext(Context context) override;
    IconSize computeIconSizeFromContext(Context) override { return 3; }
    bool hasHealth() override { return false; }
    BoxedString* className() override;

private:
    int state_ = 0;
};
