#pragma once
#include "characters/BadCharacter.h"
#include "characters/GoodCharacter.h"
#include "characters/SkeletonCharacter.h"

// The story hero (skeleton "doze"). Its state selects the expression and,
// when it is built, the blinking animation: 0 angry, 1 pugg, 2 happy,
// 3 surprised, 4 ecstatic, 5 thinking; any other state shows
// "doze_final_happy1" and does not blink. It walks by path finding, eats
// candies, reincarnates and reacts to every kind of attack.
class Doze : public SkeletonCharacter, public GoodCharacter, public BadCharacter {
public:
    static Doze* create();

    Doze() = default;
    ~Doze() override = default;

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
    void applyPrimarySkin() override;
    void applySecondarySkin() override;
    void onAboutToMoveSideways() override;
    void stopMovingSideways() override;
    void onAboutToMoveUp() override;
    void onAboutToConsumeConsumable() override;
    BoxedString* getLoadingAnimation() override;

    virtual bool initCharacterWithName(int state, BoxedString* name);
    virtual BoxedString* getFaceExpressionForCurrentState();

private:
    int state_ = 0;
};
