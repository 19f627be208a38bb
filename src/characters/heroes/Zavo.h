#pragma once
#include "characters/BadCharacter.h"
#include "characters/GoodCharacter.h"
#include "characters/SkeletonCharacter.h"

// The third hero (skeleton "zavo"), happy (state 2) unless told otherwise.
// Its state selects the jaw and, when it is built, the blinking animation:
// 0 angry, 1 confident, 2 happy, 3 scared, 4 surprised; 5 and any other
// state show "jaw_angry" and do not blink. Same powers as Doze.
class Zavo : public SkeletonCharacter, public GoodCharacter, public BadCharacter {
public:
    static Zavo* create();

    static constexpr int kDefaultState = 2;

    bool initCharacter() override;
    bool initCharacter(int state) override;
    void setState(int state) override;
    virtual int getState() const { return state_; }
    void onResetCharacter() override;
    void onAfterInitShouldAddLightingEffects(bool flag, bool addLighting) override;
    RefDictionary* getSlotVsAttachmentsForCurrentState() override;
    bool hasFeelings() override { return true; }
    IconSize computeIconSizeFromContext(Context) override { return 2; }
    bool hasHealth() override { return false; }
    int getCandyCount() override { return 0; }
    BoxedString* className() override;
    bool facesLeft() override { return false; }
    bool jumpsToSide() override { return false; }
    void onAboutToMoveSideways() override;
    void stopMovingSideways() override;
    void onAboutToMoveUp() override;
    void onAboutToConsumeConsumable() override;
    BoxedString* getLoadingAnimation() override;

    virtual bool initCharacterWithName(int state, BoxedString* name);
    virtual BoxedString* getFaceExpressionForCurrentState();

private:
    int state_ = kDefaultState;
};
