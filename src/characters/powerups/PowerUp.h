#pragma once

class BoxedString;
class Consumable;
class Shot;
class SkeletonCharacter;

// The one power-up a character holds (NoPowerUp when it has none): how it
// shows on its holder and which shot the holder fires.
class PowerUp {
public:
    virtual ~PowerUp() = default;

    virtual void animateCharacter(SkeletonCharacter* character) = 0;
    // Run on the holder whenever the power-up is taken, a reload included.
    virtual void prepareCharacter(SkeletonCharacter* character) = 0;
    // Run on the holder when the power-up runs out or is taken away.
    virtual void unPrepareCharacter(SkeletonCharacter* character) = 0;
    // Same kind: a held power-up of the same kind is reloaded, not replaced.
    virtual bool isSameAs(PowerUp* other) = 0;
    virtual void reloadWith(PowerUp* other) = 0;
    // A new autoreleased shot showing the consumable's picture.
    virtual Shot* buildShotToFire(Consumable* consumable) = 0;
    virtual void onAfterShotFired() = 0;
    virtual bool hasMoreShots() = 0;
    virtual BoxedString* getClassName() = 0;
};
