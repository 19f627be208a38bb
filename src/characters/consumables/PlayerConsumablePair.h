#pragma once
#include "engine/RefCounted.h"

class BaseConsumable;
class SkeletonCharacter;

// An eater and what it ate, passed with the designed levels' events.
class PlayerConsumablePair : public RefCounted {
public:
    static PlayerConsumablePair* create();
    ~PlayerConsumablePair() override;

    virtual bool init() { return true; }
    virtual PlayerConsumablePair* initWithPlayerWithConsumable(SkeletonCharacter* player, BaseConsumable* consumable);
    virtual SkeletonCharacter* getPlayer() const { return player_; }
    virtual void setPlayer(SkeletonCharacter* player);
    virtual BaseConsumable* getConsumable() const { return consumable_; }
    virtual void setConsumable(BaseConsumable* consumable);
    // The consumable's onConsumedBy with the player.
    virtual void onConsume();

    PlayerConsumablePair() = default;

private:
    SkeletonCharacter* player_ = nullptr;   // retained
    BaseConsumable* consumable_ = nullptr;  // retained
};
