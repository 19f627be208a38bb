#pragma once
#include "characters/powerups/BasePowerUp.h"

// Three fire shots of double strength. Taking it plays the power-up sound,
// starts the "power_up_aura" loop and grows the holder (its root node) to
// 1.25 x its resting size, whichever way it faces; running out shrinks it
// back (a reload grows it to the same size again, never further).
class FireDoublePowerUp : public BasePowerUp {
public:
    static constexpr int kShots = 3;
    static constexpr float kGrowth = 1.25f;

    static FireDoublePowerUp* create();

    BoxedString* getClassName() override;
    bool init() override;
    void animateCharacter(SkeletonCharacter* character) override;
    void prepareCharacter(SkeletonCharacter* character) override;
    void unPrepareCharacter(SkeletonCharacter* character) override;
    // Takes the other fire power-up's shots left.
    void reloadWith(PowerUp* other) override;
    // A FireDoubleShot.
    Shot* buildShotToFire(Consumable* consumable) override;
    void onAfterShotFired() override;
    bool hasMoreShots() override;

    virtual int getShotsLeft() const { return shotsLeft_; }
    virtual void setShotsLeft(int shots) { shotsLeft_ = shots; }

private:
    int shotsLeft_ = 0;
};
