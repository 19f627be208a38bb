#pragma once
#include "characters/powerups/PowerUp.h"
#include "engine/RefCounted.h"

// The power-up that changes nothing: the holder fires the default shot and
// never runs out. Kinds are told apart by their class names.
class BasePowerUp : public RefCounted, public PowerUp {
public:
    static BasePowerUp* create();
    ~BasePowerUp() override = default;

    BoxedString* getClassName() override;
    virtual bool init();
    bool isSameAs(PowerUp* other) override;
    void animateCharacter(SkeletonCharacter* character) override;
    // animateCharacter.
    void prepareCharacter(SkeletonCharacter* character) override;
    void unPrepareCharacter(SkeletonCharacter* character) override;
    void reloadWith(PowerUp* other) override;
    // A DefaultShot.
    Shot* buildShotToFire(Consumable* consumable) override;
    void onAfterShotFired() override;
    bool hasMoreShots() override;

    BasePowerUp() = default;
};
